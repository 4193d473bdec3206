// The App's browser-process side: once the engine's context is ready, the hidden auto-close
// browser opens. The engine's references keep its client; the library keeps none.
#include "client/auto_close_client.h"
#include "include/cef_browser.h"
#include "include/wrapper/cef_helpers.h"
#include "runtime/app.h"

void Nembra::App::OnContextInitialized() {
  CEF_REQUIRE_UI_THREAD();
  CefBrowserSettings settings;
  CefWindowInfo windowInfo{};
  windowInfo.SetAsWindowless(nullptr);
  CefRefPtr<AutoCloseClient> client(new AutoCloseClient);
  CefBrowserHost::CreateBrowser(windowInfo, client.get(), autoCloseUrl(), settings, nullptr);
}
