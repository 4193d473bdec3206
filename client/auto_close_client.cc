#include "client/auto_close_client.h"

#include "include/wrapper/cef_helpers.h"

std::string autoCloseUrl() { return std::string("https://") + NEMBRA_SERVICE_HOST + "/static/autoclose.html"; }

bool AutoCloseClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect&) {
  CEF_REQUIRE_UI_THREAD();
  return true;
}

void AutoCloseClient::OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) {
  CEF_REQUIRE_UI_THREAD();
}
