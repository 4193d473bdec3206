#include "wpe/remote_debugging.h"

#include <cstdlib>
#include <string>

namespace nembra::engine {

void startRemoteDebugging(int port) {
  if (port <= 0 || port > 65535) return;
  // WebKit reads this when the first web context starts its inspector server. Bound to the
  // loopback address: the inspector can drive every page.
  std::string address = "127.0.0.1:" + std::to_string(port);
  setenv("WEBKIT_INSPECTOR_HTTP_SERVER", address.c_str(), 1);
}

}  // namespace nembra::engine
