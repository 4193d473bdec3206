// One tab: a windowless browser whose frames wait in OnPaint until the GL side consumes them.
#ifndef NEMBRA_TABS_TAB_CLIENT_H_
#define NEMBRA_TABS_TAB_CLIENT_H_

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "client/browser_client.h"
#include "input/page_input.h"
#include "tabs/creation_waiter.h"

// References: the Java side holds one from openGLTabNative to releaseTab, the window hook one
// while it lives, the engine one while the browser exists. The tab holds its browser (in
// BrowserClient) until it is destroyed and its hook until OnBeforeClose.
class TabClient : public BrowserClient {
 public:
  explicit TabClient(std::shared_ptr<CreationWaiter> waiter);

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

  // UI thread: publishes the engine's own buffer and waits until it is consumed or released.
  void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
               const void* buffer, int width, int height) override;

  // Any Java thread.
  void onResize(int x, int y, int width, int height);
  void forceClose();
  // The window's thread: frames are dropped from now on and a waiting one is released.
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
  ~TabClient() override;

  // Set once by forceClose, an abandoned creation or the window's destruction, without the
  // lock; read by OnPaint under it.
  std::atomic<bool> closing{false};

  // frameMutex guards viewRect and every frame field below it; it is held only for field
  // accesses and uploads, never across a call into the engine.
  std::mutex frameMutex;
  // Notified (all) whenever a pending frame is consumed or released.
  std::condition_variable frameCondition;
  CefRect viewRect;
  bool framePending = false;
  PaintElementType frameType = PET_VIEW;
  // Borrowed from the OnPaint call that published them; valid only while framePending.
  const RectList* frameDirtyRects = nullptr;
  const void* framePixels = nullptr;
  int frameWidth = 0;
  int frameHeight = 0;

 private:
  // Any thread: a pending frame is dropped without an upload and its OnPaint returns.
  void releasePendingFrame();

  PageInput pageInput_{*this};

  // UI thread only; the opener's waiter until the first OnAfterCreated has signalled.
  std::shared_ptr<CreationWaiter> creationWaiter;
};

#endif  // NEMBRA_TABS_TAB_CLIENT_H_
