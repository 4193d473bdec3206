#include "tabs/tab_client.h"

#include "include/wrapper/cef_helpers.h"
#include "input/page_cursor.h"

TabClient::TabClient(std::shared_ptr<CreationWaiter> waiter) : creationWaiter(std::move(waiter)) {}

TabClient::~TabClient() = default;

void TabClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  CEF_REQUIRE_UI_THREAD();
  std::shared_ptr<CreationWaiter> waiter = std::move(creationWaiter);
  if (!waiter) {
    BrowserClient::OnAfterCreated(browser);
    return;
  }
  bool abandoned;
  {
    // Publishing and signalling under the opener's mutex: it cannot miss the signal.
    std::lock_guard<std::mutex> lock(waiter->mutex);
    BrowserClient::OnAfterCreated(browser);
    abandoned = waiter->abandoned;
    waiter->condition.notify_all();
  }
  // Nobody will ever consume this tab's frames: close it rather than leave a page rendering.
  if (abandoned) forceClose();
}

bool TabClient::creationAbandoned() {
  CEF_REQUIRE_UI_THREAD();
  if (!creationWaiter) return false;
  std::lock_guard<std::mutex> lock(creationWaiter->mutex);
  return creationWaiter->abandoned;
}

void TabClient::OnCursorChange(CefRefPtr<CefBrowser>, CefCursorHandle, CursorType type) {
  CEF_REQUIRE_UI_THREAD();
  ShowPageCursor(type);
}

void TabClient::OnBeforeClose(CefRefPtr<CefBrowser>) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<CefBaseRefCounted> hook;
  hook.swap(windowHook);
}

bool TabClient::GetRootScreenRect(CefRefPtr<CefBrowser> browser, CefRect& rect) {
  return GetViewRect(browser, rect);
}

bool TabClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  CEF_REQUIRE_UI_THREAD();
  std::lock_guard<std::mutex> lock(frameMutex);
  rect = viewRect;
  return true;
}

bool TabClient::GetScreenPoint(CefRefPtr<CefBrowser>, int viewX, int viewY, int& screenX, int& screenY) {
  CEF_REQUIRE_UI_THREAD();
  std::lock_guard<std::mutex> lock(frameMutex);
  screenX = viewX + viewRect.x;
  screenY = viewY + viewRect.y;
  return true;
}

void TabClient::OnPaint(CefRefPtr<CefBrowser>, PaintElementType type, const RectList& dirtyRects,
                        const void* buffer, int width, int height) {
  CEF_REQUIRE_UI_THREAD();
  std::unique_lock<std::mutex> lock(frameMutex);
  if (closing) return;
  frameType = type;
  frameDirtyRects = &dirtyRects;
  framePixels = buffer;
  frameWidth = width;
  frameHeight = height;
  framePending = true;
  // The engine may reuse the buffer once we return: wait until the GL side has uploaded it.
  frameCondition.wait(lock, [this] { return !framePending; });
}

void TabClient::onResize(int x, int y, int width, int height) {
  {
    std::lock_guard<std::mutex> lock(frameMutex);
    viewRect = CefRect(x, y, width, height);
  }
  if (CefRefPtr<CefBrowser> browser = currentBrowser()) browser->GetHost()->WasResized();
}

void TabClient::forceClose() {
  closing = true;
  if (CefRefPtr<CefBrowser> browser = currentBrowser()) browser->GetHost()->CloseBrowser(true);
  releasePendingFrame();
}

// Nobody uploads frames for a window that is gone: without this the UI thread would wait in
// OnPaint for ever, and the close that the window's hook posts would never run.
void TabClient::onParentWindowDestroyed() {
  closing = true;
  releasePendingFrame();
}

void TabClient::releasePendingFrame() {
  std::lock_guard<std::mutex> lock(frameMutex);
  framePending = false;
  frameCondition.notify_all();
}
