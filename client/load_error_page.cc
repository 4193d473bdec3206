#include "client/load_error_page.h"

#include "include/wrapper/html_escape.h"

namespace Nembra {

std::string loadErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode) {
  return "<html><body bgcolor=\"white\"><h2>Failed to load URL " + nembra::escapeHtml(failedUrl) + " with error " +
         nembra::escapeHtml(errorText) + " (" + std::to_string(errorCode) + ").</h2></body></html>";
}

}  // namespace Nembra
