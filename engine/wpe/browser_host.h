// One browser over one WebKitWebView: CEF's browser and its host in one object.
#ifndef NEMBRA_ENGINE_WPE_BROWSER_HOST_H_
#define NEMBRA_ENGINE_WPE_BROWSER_HOST_H_

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "wpe/browser_frame_source.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitNavigationAction WebKitNavigationAction;
typedef struct _GError GError;
typedef struct _GParamSpec GParamSpec;
typedef struct _GTlsCertificate GTlsCertificate;
typedef struct _WebKitUserMessage WebKitUserMessage;
typedef struct _WebKitOptionMenu WebKitOptionMenu;
typedef struct _WebKitRectangle WebKitRectangle;

namespace Nembra::engine {

class ViewInput;

// Threads: every CEF method may be called on any thread; the work runs on the UI thread,
// which alone touches the view and the fields marked "UI thread". Handlers are called only
// on the UI thread, only through the client's getters.
// Lifetime: the engine holds the browser (self_) from its creation until it has closed; the
// browser holds its client until after OnBeforeClose, so that a client holding its browser
// makes a cycle only until then.
class BrowserHost : public CefBrowser, public CefBrowserHost, private FrameSink {
 public:
  // UI thread. Creates the view and reports it through the client's OnAfterCreated, then
  // loads url unless it is empty.
  static void open(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                   const CefBrowserSettings& settings);

  // CefBrowser
  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override { return popup_; }
  bool IsLoading() override { return loading_; }
  void Reload() override;
  void StopLoad() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  bool CanGoBack() override { return canGoBack_; }
  void GoBack() override;
  bool CanGoForward() override { return canGoForward_; }
  void GoForward() override;
  bool SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) override;

  // CefBrowserHost
  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  CefRefPtr<CefClient> GetClient() override;
  CefWindowHandle GetWindowHandle() override { return parent_; }
  void CloseBrowser(bool force_close) override;
  void WasResized() override;
  void WasHidden(bool hidden) override;
  void Invalidate(cef_paint_element_type_t type) override;
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                           int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;

  // The main frame's work; any thread.
  bool isOpen() const { return !closed_; }
  std::string url();
  void loadURL(const std::string& url);
  void loadString(const std::string& html, const std::string& url);
  void executeJavaScript(const std::string& code);

 private:
  BrowserHost(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings& settings,
              bool popup);
  ~BrowserHost() override;

  // Lifecycle, UI thread (browser_host.cc).
  void createView(WebKitWebView* opener);
  void notifyCreated();
  void close(bool force);
  void destroyView();
  CefRect askViewRect(const CefRect& current);
  void onUi(std::function<void()> work);
  void startLoad(std::function<void(WebKitWebView*)> load);
  void paintFrame(const void* pixels, int width, int height) override;
  void applyPendingFocus();
  void nextPendingFocus();

  template <typename Handler>
  CefRefPtr<Handler> handler(CefRefPtr<Handler> (CefClient::*getter)()) {
    CefRefPtr<CefClient> client = GetClient();
    return client ? ((*client).*getter)() : nullptr;
  }

  // WebKit's signals, UI thread (browser_signals.cc). Enumerations come as int.
  void connectSignals();
  static void onLoadChanged(WebKitWebView* view, int event, BrowserHost* self);
  static int onLoadFailed(WebKitWebView* view, int event, const char* uri, GError* error, BrowserHost* self);
  static int onTlsErrors(WebKitWebView* view, const char* uri, GTlsCertificate* certificate, unsigned flags, BrowserHost* self);
  static void onUriChanged(WebKitWebView* view, GParamSpec* pspec, BrowserHost* self);
  static void onTitleChanged(WebKitWebView* view, GParamSpec* pspec, BrowserHost* self);
  static void onLoadingChanged(WebKitWebView* view, GParamSpec* pspec, BrowserHost* self);
  static void onClose(WebKitWebView* view, BrowserHost* self);
  static void onWebProcessTerminated(WebKitWebView* view, int reason, BrowserHost* self);
  static int onUserMessage(WebKitWebView* view, WebKitUserMessage* message, BrowserHost* self);
  static int onShowOptionMenu(WebKitWebView* view, WebKitOptionMenu* menu, WebKitRectangle* rectangle, void*);
  void reportConsoleMessage(CefRefPtr<CefListValue> arguments);
  void reportLoadError(cef_errorcode_t code, const std::string& uri);
  void abortProvisionalLoad();

  // Popups (browser_popups.cc).
  static WebKitWebView* onCreate(WebKitWebView* view, WebKitNavigationAction* action, BrowserHost* self);
  WebKitWebView* openPopup(WebKitNavigationAction* action);

  const int id_;
  const bool popup_;
  const CefWindowHandle parent_;
  const CefBrowserSettings settings_;

  std::mutex mutex_;
  CefRefPtr<CefClient> client_;  // guarded by mutex_; null once closed
  std::string url_;              // guarded by mutex_

  std::atomic<bool> loading_{false};
  std::atomic<bool> closed_{false};
  std::atomic<bool> canGoBack_{false};
  std::atomic<bool> canGoForward_{false};

  // UI thread.
  WebKitWebView* view_ = nullptr;             // one reference; null before creation and once closed
  FrameSource* frames_ = nullptr;             // owned by the view's backend; null once closed
  std::unique_ptr<ViewInput> input_;          // null once closed
  CefRect viewRect_;
  bool loadFailed_ = false;                   // the next finished load is a failed one
  bool provisional_ = false;                  // a load requested and not yet committed
  std::string abortedUri_;                    // reported as aborted before WebKit said so
  // The URL whose document is one of loadString's, until another document commits: reloading
  // it fetches the URL again, as reloading a failed load's error page should.
  std::string stringDocumentUri_;
  // The last load asked for that WebKit has not started. A web process can end before WebKit
  // has noticed: a load asked for then goes to the ended process and is lost, so it is asked
  // for again once WebKit reports the end.
  std::function<void(WebKitWebView*)> unstartedLoad_;
  std::deque<bool> pendingFocus_;             // focus changes in order; the first one given to WebKit
  CefRefPtr<BrowserHost> self_;               // the engine's reference while open

  IMPLEMENT_REFCOUNTING(BrowserHost);
};

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_BROWSER_HOST_H_
