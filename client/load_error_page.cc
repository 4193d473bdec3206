#include "client/load_error_page.h"

namespace Nembra {

std::string escapeHtml(const std::string& text) {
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

std::string loadErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode) {
  return "<html><body bgcolor=\"white\"><h2>Failed to load URL " + escapeHtml(failedUrl) + " with error " +
         escapeHtml(errorText) + " (" + std::to_string(errorCode) + ").</h2></body></html>";
}

}  // namespace Nembra
