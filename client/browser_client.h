// The client of every browser the library creates: one counted object answering as its own
// display, life-span, load, render and request handler.
#ifndef NEMBRA_CLIENT_BROWSER_CLIENT_H_
#define NEMBRA_CLIENT_BROWSER_CLIENT_H_

#include <mutex>

#include "include/cef_client.h"

namespace Nembra {

// Threads: every handler call comes on the UI thread. currentBrowser() may be called on any
// thread. Derived classes supply the view size (GetViewRect) and what becomes of frames (OnPaint).
class BrowserClient : public CefClient,
                      public CefDisplayHandler,
                      public CefLifeSpanHandler,
                      public CefLoadHandler,
                      public CefRenderHandler,
                      public CefRequestHandler {
 public:
  BrowserClient() = default;

  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  // Records the browser; a popup opened by the page comes here too and replaces it.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;

  // Shows the error page in the failing frame, except for an aborted load.
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                   const CefString& errorText, const CefString& failedUrl) override;

  // Shows, in place of the page, why its process ended; the browser's next load starts a new
  // process and renders again.
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) override;

  // A counted copy of the browser, or null before the first OnAfterCreated. Safe on any thread.
  CefRefPtr<CefBrowser> currentBrowser() const;

  // The window's thread, on its last message: the window the frames are drawn for is gone, and
  // with it the GL loop that consumes them. A client that makes the UI thread wait for its
  // frames must stop waiting here, or the close that follows could never run. No engine call.
  virtual void onParentWindowDestroyed() {}

 protected:
  ~BrowserClient() override = default;

 private:
  // Written on the UI thread only (OnAfterCreated); read on any thread through currentBrowser().
  // browserMutex guards only the pointer's copy and swap, never a call into the browser.
  mutable std::mutex browserMutex;
  CefRefPtr<CefBrowser> browser;

  IMPLEMENT_REFCOUNTING(BrowserClient);
  DISALLOW_COPY_AND_ASSIGN(BrowserClient);
};

}  // namespace Nembra

#endif  // NEMBRA_CLIENT_BROWSER_CLIENT_H_
