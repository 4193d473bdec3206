// The engine's inspector, reachable over HTTP on the loopback interface only.
#ifndef NEMBRA_ENGINE_WPE_REMOTE_DEBUGGING_H_
#define NEMBRA_ENGINE_WPE_REMOTE_DEBUGGING_H_

namespace nembra::engine {

// Must run before the first web context is created. port 0: no inspector.
void startRemoteDebugging(int port);

}  // namespace nembra::engine

#endif  // NEMBRA_ENGINE_WPE_REMOTE_DEBUGGING_H_
