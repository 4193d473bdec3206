// Not part of CEF's API: the one HTML escaper of the pages that Nembra writes itself, the
// library's error page and the engine's inspector list. Pure, any thread.
#ifndef NEMBRA_ENGINE_INCLUDE_WRAPPER_HTML_ESCAPE_H_
#define NEMBRA_ENGINE_INCLUDE_WRAPPER_HTML_ESCAPE_H_

#include <string>
#include <string_view>

namespace Nembra {

// Writes &, <, > and " as character references; every other byte passes unchanged, so the
// text is safe in element content and in double-quoted attributes.
inline std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace Nembra

#endif  // NEMBRA_ENGINE_INCLUDE_WRAPPER_HTML_ESCAPE_H_
