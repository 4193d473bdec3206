/*
 * Compares the Host and Origin headers with short lists of full values for the listener's port.
 * The whole value must match: for port 9222 "LOCALHOST:9222" passes, but "localhost" and
 * "localhost.example:9222" do not.
 */
#include "inspector/request_checks.h"

#include <string>

namespace Nembra::engine::inspector {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, independently of the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool matchesAny(std::string_view value, std::initializer_list<const char*> prefixes, int port) {
  std::string suffix = ":" + std::to_string(port);
  for (const char* prefix : prefixes)
    if (equalsIgnoringCase(value, prefix + suffix)) return true;
  return false;
}

}  // namespace

bool isLoopbackHost(std::string_view host, int port) {
  return matchesAny(host, {"127.0.0.1", "localhost", "[::1]"}, port);
}

bool isInspectorOrigin(std::string_view origin, int port) {
  return matchesAny(origin, {"http://127.0.0.1", "http://localhost"}, port);
}

bool isRequestAllowed(const char* host, const char* origin, int port) {
  if (!host || !isLoopbackHost(host, port)) return false;
  // An Origin of "null", which browsers send for opaque origins, is present and matches nothing,
  // so it is refused.
  return !origin || isInspectorOrigin(origin, port);
}

}  // namespace Nembra::engine::inspector
