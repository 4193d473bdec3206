// One tab: a windowless browser whose frames wait, kept from the engine, until the GL side takes them.
#ifndef NEMBRA_TABS_TAB_CLIENT_H_
#define NEMBRA_TABS_TAB_CLIENT_H_

#include <memory>
#include <mutex>

#include "client/browser_client.h"
#include "input/page_input.h"
#include "tabs/creation_waiter.h"
#include "tabs/frame_handover.h"
#include "tabs/tab_events.h"

namespace Nembra {

// References: the Java side holds one from openGLTabNative to releaseTab, the window hook one
// while it lives, the engine one while the browser exists. The tab holds its browser (in
// BrowserClient) until it is destroyed and its hook until OnBeforeClose.
class TabClient : public BrowserClient {
 public:
  explicit TabClient(std::shared_ptr<CreationWaiter> waiter);

  // What the pages do, queued in `events` for the Java listener; UI thread (tab_client_events.cc).
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) override;
  void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, TransitionType transition_type) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
  // Queued, and the error page shown as every browser of the library shows it.
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                   const CefString& errorText, const CefString& failedUrl) override;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, cef_log_severity_t level, const CefString& message,
                        const CefString& source, int line) override;
  // Queued, and the error page shown as every browser of the library shows it.
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) override;
  // A page's window.nembra.postMessage.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;
  // Any thread: the tab's message to its main frame.
  void postMessage(const std::string& text);

  // Filled on the UI thread, drained by the Java listener thread; closed by forceClose.
  TabEvents events;

  // UI thread: signals the opener the first time; a popup's browser only replaces `browser`.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  // UI thread: lets go of the window hook, which gives the window its procedure back.
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // UI thread; all three answer from viewRect.
  bool GetRootScreenRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  bool GetScreenPoint(CefRefPtr<CefBrowser> browser, int viewX, int viewY, int& screenX, int& screenY) override;

  // UI thread: the page's cursor over the window under the pointer.
  void OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor, CursorType type) override;

  // UI thread: keeps the engine's own buffer for the GL side and returns at once.
  void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
               const void* buffer, int width, int height) override;

  // Any Java thread.
  void onResize(int x, int y, int width, int height);
  // A waiting frame goes back to the engine, and so does every later one.
  void forceClose();
  // Drops the Java side's reference; true when that destroyed the tab. Nobody takes this tab's
  // frames any more: a waiting one goes back, and the engine paces the view to a stop.
  bool releaseJavaReference();
  // The window's thread: as forceClose, but the hook closes the browser itself.
  void onParentWindowDestroyed() override;

  // The opener, under the waiter's mutex: true once the browser exists.
  bool created() const { return currentBrowser() != nullptr; }
  // UI thread: true when the opener has given up, so the browser need not be created.
  bool creationAbandoned();

  // Input the application sends in page coordinates; any thread.
  PageInput& pageInput() { return pageInput_; }

  // UI thread only (the creation task and OnBeforeClose), and the destructor. Held as the
  // counted base so that the tab needs nothing of the hook but its count.
  CefRefPtr<CefBaseRefCounted> windowHook;

 protected:
  // Waiting frames go back to the engine with the tab's frames member.
  ~TabClient() override;

  // From OnPaint to the GL side; thread-safe.
  FrameHandover frames;

 private:
  // Held only to copy viewRect: never across a call into the engine.
  std::mutex viewMutex;
  CefRect viewRect;  // guarded by viewMutex

  PageInput pageInput_{*this};

  // UI thread only; the opener's waiter until the first OnAfterCreated has signalled.
  std::shared_ptr<CreationWaiter> creationWaiter;
};

}  // namespace Nembra

#endif  // NEMBRA_TABS_TAB_CLIENT_H_
