#include "wpe/remote_debugging.h"

#include <string>

#include "inspector/listener_thread.h"
#include "wpe/engine_environment.h"

namespace Nembra::engine {

void startRemoteDebugging(int port, EngineEnvironment& environment) {
  // WebKit's own HTTP inspector server accepts any Host and Origin: never let it start, even
  // when the environment asks for it.
  environment.remove("WEBKIT_INSPECTOR_HTTP_SERVER");
  if (port <= 0 || port > 65535) return;
  int backendPort = inspector::startInspector(port);
  if (!backendPort) return;
  // WebKit's binary inspector server starts with the first web context, which reads this;
  // the web processes inherit it and connect to the same address.
  environment.set("WEBKIT_INSPECTOR_SERVER", "127.0.0.1:" + std::to_string(backendPort));
}

}  // namespace Nembra::engine
