#include "client/browser_client.h"

#include "client/load_error_page.h"
#include "include/wrapper/cef_helpers.h"

namespace Nembra {

void BrowserClient::OnAfterCreated(CefRefPtr<CefBrowser> created) {
  CEF_REQUIRE_UI_THREAD();
  // Declared before the lock so that the previous browser is released after unlocking.
  CefRefPtr<CefBrowser> previous = created;
  std::lock_guard<std::mutex> lock(browserMutex);
  browser.swap(previous);
}

void BrowserClient::OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                                const CefString& errorText, const CefString& failedUrl) {
  CEF_REQUIRE_UI_THREAD();
  // An aborted load was stopped on purpose: the frame keeps what it shows.
  if (errorCode == ERR_ABORTED || !frame) return;
  std::string page = loadErrorPage(failedUrl.ToString(), errorText.ToString(), errorCode);
  frame->LoadString(page, failedUrl);
}

void BrowserClient::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  if (!frame) return;
  CefString url = frame->GetURL();
  frame->LoadString(processEndedPage(url.ToString(), status), url.empty() ? CefString("about:blank") : url);
}

CefRefPtr<CefBrowser> BrowserClient::currentBrowser() const {
  std::lock_guard<std::mutex> lock(browserMutex);
  return browser;
}

}  // namespace Nembra
