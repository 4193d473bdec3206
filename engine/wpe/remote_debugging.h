// The engine's inspector, reachable over HTTP on the loopback interface only.
#ifndef NEMBRA_ENGINE_WPE_REMOTE_DEBUGGING_H_
#define NEMBRA_ENGINE_WPE_REMOTE_DEBUGGING_H_

namespace Nembra::engine {

class EngineEnvironment;

// Starts the listener and puts what WebKit's inspector needs into the environment, which the
// caller applies before the first web context is created. port 0: no inspector.
void startRemoteDebugging(int port, EngineEnvironment& environment);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_REMOTE_DEBUGGING_H_
