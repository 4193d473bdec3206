// Popups as CEF makes them by default: OnBeforePopup may cancel; otherwise a new browser with
// the opener's client, in the opener's web process, which WebKit itself loads.
#include <wpe/webkit.h>

#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "wpe/browser_host.h"

namespace Nembra::engine {

WebKitWebView* BrowserHost::onCreate(WebKitWebView*, WebKitNavigationAction* action, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  return self->openPopup(action);
}

WebKitWebView* BrowserHost::openPopup(WebKitNavigationAction* action) {
  CefRefPtr<CefClient> client = GetClient();
  if (!client) return nullptr;
  CefWindowInfo windowInfo;
  windowInfo.SetAsWindowless(parent_);
  CefBrowserSettings settings = settings_;
  CefPopupFeatures features;
  bool noJavascriptAccess = false;
  if (auto lifeSpan = client->GetLifeSpanHandler()) {
    const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (lifeSpan->OnBeforePopup(this, GetMainFrame(), target ? target : "", CefString(), WOD_NEW_POPUP,
                                webkit_navigation_action_is_user_gesture(action), features, windowInfo, client,
                                settings, &noJavascriptAccess))
      return nullptr;
  }
  if (!client) return nullptr;
  CefRefPtr<BrowserHost> popup = new BrowserHost(windowInfo, client, settings, true);
  popup->createView(view_);
  // Reported once WebKit has taken the view, so the client sees a browser that is set up.
  CefPostTask(TID_UI, [popup] { popup->notifyCreated(); });
  // WebKit takes no reference to the returned view: the popup keeps its own.
  return popup->view_;
}

}  // namespace Nembra::engine
