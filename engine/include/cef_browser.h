#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_

#include "include/cef_base.h"

class CefBrowserHost;
class CefClient;
class CefFrame;
class CefProcessMessage;

// A browser. In the browser process it is the engine's view of one page; in a render process
// it stands for the same browser there, without a host.
class CefBrowser : public virtual CefBaseRefCounted {
 public:
  // Null in a render process.
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
  virtual bool IsPopup() = 0;
  virtual bool IsLoading() = 0;
  virtual void Reload() = 0;
  virtual void StopLoad() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
  // History: in the browser process only; a render process answers false and does nothing.
  virtual bool CanGoBack() = 0;
  virtual void GoBack() = 0;
  virtual bool CanGoForward() = 0;
  virtual void GoForward() = 0;
  // To the other side: the browser's render process from the browser process, the browser
  // process from a render process. Asynchronous; messages keep their order. False when the
  // target is not the other side or the browser is gone.
  virtual bool SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) = 0;
};

// The browser-process side of a browser. Every method may be called on any thread; the
// engine carries the work out on the UI thread.
class CefBrowserHost : public virtual CefBaseRefCounted {
 public:
  // Asks the engine for a browser; it comes later, on the UI thread, through the client's
  // OnAfterCreated. Returns false when the request cannot be made.
  static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                            const CefString& url, const CefBrowserSettings& settings,
                            CefRefPtr<CefRequestContext> request_context);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefClient> GetClient() = 0;
  virtual CefWindowHandle GetWindowHandle() = 0;
  // Ends in the client's OnBeforeClose. force_close skips the page's unload handlers' prompt.
  virtual void CloseBrowser(bool force_close) = 0;
  // Makes the engine ask the render handler's GetViewRect again.
  virtual void WasResized() = 0;
  virtual void WasHidden(bool hidden) = 0;
  virtual void Invalidate(cef_paint_element_type_t type) = 0;
  virtual void SendKeyEvent(const CefKeyEvent& event) = 0;
  virtual void SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type,
                                   bool mouseUp, int clickCount) = 0;
  virtual void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) = 0;
  virtual void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) = 0;
  virtual void SendFocusEvent(bool setFocus) = 0;
};

#endif  // CEF_INCLUDE_CEF_BROWSER_H_
