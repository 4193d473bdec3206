// The client of the hidden auto-close browser: it is never shown, so its frames are dropped.
#ifndef NEMBRA_CLIENT_AUTO_CLOSE_CLIENT_H_
#define NEMBRA_CLIENT_AUTO_CLOSE_CLIENT_H_

#include <string>

#include "client/browser_client.h"

namespace Nembra {

// The service's auto-close page; its host is fixed when the library is built.
std::string autoCloseUrl();

// UI thread, once the engine's context is ready: opens the hidden auto-close browser. The
// engine's references keep its client; the library keeps none.
void openAutoCloseBrowser();

// UI thread only, like every client callback. Holds nothing beyond BrowserClient's fields.
class AutoCloseClient : public BrowserClient {
 public:
  // Keeps whatever rectangle the engine hands in.
  bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  // Nobody sees the hidden browser: every frame is dropped.
  void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
               const void* buffer, int width, int height) override;
};

}  // namespace Nembra

#endif  // NEMBRA_CLIENT_AUTO_CLOSE_CLIENT_H_
