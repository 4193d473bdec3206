/*
 * Builds two small HTML pages as strings, passing the URL and error text through escapeHtml so
 * that markup in them shows as text. The status of an ended process is first turned into a fixed
 * phrase, which goes in as it is.
 */
#include "client/load_error_page.h"

#include "include/wrapper/html_escape.h"

namespace Nembra {

std::string loadErrorPage(const std::string& failedUrl, const std::string& errorText, int errorCode) {
  return "<html><body bgcolor=\"white\"><h2>Failed to load URL " + Nembra::escapeHtml(failedUrl) + " with error " +
         Nembra::escapeHtml(errorText) + " (" + std::to_string(errorCode) + ").</h2></body></html>";
}

namespace {

const char* whyProcessEnded(cef_termination_status_t status) {
  switch (status) {
    case TS_PROCESS_OOM:
      return "it used more memory than a page may use";
    case TS_PROCESS_WAS_KILLED:
      return "it was killed";
    case TS_PROCESS_CRASHED:
      // WebKit reports a crash and a kill (by a user, or the system's out-of-memory killer) alike.
      return "it crashed or was killed";
    // Also takes statuses without a case of their own, so processEndedPage never builds a
    // std::string from a null pointer.
    default:
      return "it ended abnormally";
  }
}

}  // namespace

std::string processEndedPage(const std::string& url, cef_termination_status_t status) {
  return "<html><body bgcolor=\"white\"><h2>The page's process ended: " + std::string(whyProcessEnded(status)) +
         ".</h2><p>" + Nembra::escapeHtml(url) + "</p><p>Load a page to go on.</p></body></html>";
}

}  // namespace Nembra
