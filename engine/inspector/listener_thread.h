// Starting the inspector listener.
#ifndef NEMBRA_ENGINE_INSPECTOR_LISTENER_THREAD_H_
#define NEMBRA_ENGINE_INSPECTOR_LISTENER_THREAD_H_

namespace Nembra::engine::inspector {

// Starts the listener on 127.0.0.1:port on a thread of its own and returns the private
// loopback port on which WebKit's own inspector server must listen; 0 when the listener could
// not start, and then no inspector may run. Once per process.
int startInspector(int port);

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_LISTENER_THREAD_H_
