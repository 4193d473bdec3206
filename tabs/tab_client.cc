#include "tabs/tab_client.h"

#include "include/wrapper/cef_helpers.h"
#include "input/page_cursor.h"

namespace Nembra {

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
  showPageCursor(type);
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
  std::lock_guard<std::mutex> lock(viewMutex);
  rect = viewRect;
  return true;
}

bool TabClient::GetScreenPoint(CefRefPtr<CefBrowser>, int viewX, int viewY, int& screenX, int& screenY) {
  CEF_REQUIRE_UI_THREAD();
  std::lock_guard<std::mutex> lock(viewMutex);
  screenX = viewX + viewRect.x;
  screenY = viewY + viewRect.y;
  return true;
}

void TabClient::OnPaint(CefRefPtr<CefBrowser>, PaintElementType type, const RectList& dirtyRects,
                        const void* buffer, int width, int height) {
  CEF_REQUIRE_UI_THREAD();
  // Kept, not waited for: the UI thread goes on serving other tabs, input and tasks, and the
  // engine paces this view to its frames coming back.
  CefRefPtr<CefBaseRefCounted> kept = CefKeepPaintedFrame();
  if (!kept) return;
  frames.publish(TabFrame{type, dirtyRects, buffer, width, height, std::move(kept)});
}

void TabClient::onResize(int x, int y, int width, int height) {
  {
    std::lock_guard<std::mutex> lock(viewMutex);
    viewRect = CefRect(x, y, width, height);
  }
  if (CefRefPtr<CefBrowser> browser = currentBrowser()) browser->GetHost()->WasResized();
}

void TabClient::forceClose() {
  frames.close();
  events.close();
  if (CefRefPtr<CefBrowser> browser = currentBrowser()) browser->GetHost()->CloseBrowser(true);
}

bool TabClient::releaseJavaReference() {
  frames.handBack();
  return Release();
}

// Nobody takes frames for a window that is gone: they would pin the engine's buffers until
// the close that the window's hook posts has run.
void TabClient::onParentWindowDestroyed() { frames.close(); }

}  // namespace Nembra
