/*
 * Opens a windowless browser on the service's auto-close page and discards each frame it paints.
 * CreateBrowser only makes the request: the browser itself arrives later, on the UI thread,
 * through the OnAfterCreated inherited from BrowserClient.
 */
#include "client/auto_close_client.h"

#include "include/cef_browser.h"
#include "include/wrapper/cef_helpers.h"

namespace Nembra {

std::string autoCloseUrl() { return std::string("https://") + NEMBRA_SERVICE_HOST + "/static/autoclose.html"; }

bool AutoCloseClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect&) {
  CEF_REQUIRE_UI_THREAD();
  return true;
}

void AutoCloseClient::OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) {
  CEF_REQUIRE_UI_THREAD();
}

void openAutoCloseBrowser() {
  CEF_REQUIRE_UI_THREAD();
  CefBrowserSettings settings;
  CefWindowInfo windowInfo{};
  windowInfo.SetAsWindowless(nullptr);
  CefRefPtr<AutoCloseClient> client(new AutoCloseClient);
  CefBrowserHost::CreateBrowser(windowInfo, client.get(), autoCloseUrl(), settings, nullptr);
}

}  // namespace Nembra
