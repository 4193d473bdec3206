// Which requests the inspector listener serves. The inspector drives every tab, and a web page
// in any browser on this machine can reach 127.0.0.1: so only requests that the developer's own
// browser makes for the listener's own address pass, never those of a foreign page or of a
// name that resolves to the loopback address (DNS rebinding).
#ifndef NEMBRA_ENGINE_INSPECTOR_REQUEST_CHECKS_H_
#define NEMBRA_ENGINE_INSPECTOR_REQUEST_CHECKS_H_

#include <string_view>

namespace Nembra::engine::inspector {

// A Host header naming the loopback address itself (127.0.0.1, localhost or [::1]) and port.
bool isLoopbackHost(std::string_view host, int port);

// An Origin header of the listener's own pages: http://127.0.0.1:port or http://localhost:port.
bool isInspectorOrigin(std::string_view origin, int port);

// Host is required; Origin (null: absent) is optional. Browsers send Origin with every
// WebSocket handshake and cross-origin request, so a foreign page never passes.
bool isRequestAllowed(const char* host, const char* origin, int port);

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_REQUEST_CHECKS_H_
