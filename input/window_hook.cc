#include "input/window_hook.h"

#include <vector>

#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "input/window_hook_registry.h"

namespace Nembra {

WindowHook::WindowHook(HWND window, CefRefPtr<BrowserClient> tab) : WindowSubclass(window), tab(tab) {
  if (WindowHookRegistry::instance().add(this, &previousProc)) install();
}

// The window gets its procedure back first, so no new message reaches the hook; tab, which
// handleMessage uses, goes last with the members.
WindowHook::~WindowHook() {
  WindowHookRegistry& registry = WindowHookRegistry::instance();
  if (registry.isLast(this)) restore();
  registry.remove(this);
}

bool WindowHook::takeInputFor(const BrowserClient* tab) {
  return WindowHookRegistry::instance().takeInput(
      [tab](const WindowHook* hook) { return hook->tab.get() == tab; });
}

bool WindowHook::Release() const {
  if (count.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
  delete this;
  return true;
}

bool WindowHook::addRefIfAlive() const {
  int32_t current = count.load(std::memory_order_relaxed);
  while (current > 0) {
    if (count.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

// If posting fails the runtime is gone, and the hook goes here.
void WindowHook::releaseOffUiThread() {
  int32_t current = count.load(std::memory_order_relaxed);
  while (current > 1) {
    if (count.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel)) return;
  }
  CefRefPtr<WindowHook> last(this);
  Release();
  CefPostTask(TID_UI, base::Closure([last] {}));
}

namespace {

enum class Task { kNone, kMouse, kKey, kFocusGained, kFocusLost };

Task taskFor(UINT message) {
  switch (message) {
    case WM_SETFOCUS: return Task::kFocusGained;
    case WM_KILLFOCUS: return Task::kFocusLost;
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
      return Task::kKey;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEWHEEL: case WM_MOUSELEAVE:
      return Task::kMouse;
    default:
      return Task::kNone;
  }
}

}  // namespace

LRESULT WindowHook::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    closeEveryTab();
  } else {
    forward(message, wParam, lParam);
  }
  return CallWindowProcW(previousProc, window, message, wParam, lParam);
}

void WindowHook::forward(UINT message, WPARAM wParam, LPARAM lParam) {
  const Task task = taskFor(message);
  if (task == Task::kNone) return;
  CefRefPtr<CefBrowser> browser = tab->currentBrowser();
  if (!browser || !browser->GetHost()) return;
  switch (task) {
    case Task::kMouse:
      CefPostTask(TID_UI, base::Bind(&WindowHook::forwardMouse, this, message, wParam, lParam, GetMessageTime(),
                                     KeyState::read()));
      break;
    case Task::kKey:
      CefPostTask(TID_UI, base::Bind(&WindowHook::forwardKey, this, message, wParam, lParam, KeyState::read()));
      break;
    case Task::kFocusGained:
    case Task::kFocusLost:
      CefPostTask(TID_UI, base::Bind(&WindowHook::forwardFocus, this, task == Task::kFocusGained));
      break;
    case Task::kNone:
      break;
  }
}

// The window's last message closes the browser of every tab on it, not only the one with input.
void WindowHook::closeEveryTab() {
  std::vector<WindowHook*> hooks;  // each with a reference taken under the registry's lock
  WindowHookRegistry::instance().forEach(window, [&hooks](WindowHook* hook) {
    if (hook->addRefIfAlive()) hooks.push_back(hook);
  });
  for (WindowHook* hook : hooks) {
    // The window's GL loop went with the window: frames kept for it go back to the engine.
    hook->tab->onParentWindowDestroyed();
    CefRefPtr<CefBrowser> browser = hook->tab->currentBrowser();
    if (browser && browser->GetHost()) CefPostTask(TID_UI, base::Bind(&WindowHook::closeForDestroyedWindow, hook));
    hook->releaseOffUiThread();
  }
}

void WindowHook::forwardFocus(bool gained) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<CefBrowser> browser = tab->currentBrowser();
  CefRefPtr<CefBrowserHost> host = browser ? browser->GetHost() : nullptr;
  if (!host) return;
  host->SendFocusEvent(gained);
}

void WindowHook::closeForDestroyedWindow() {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<CefBrowser> browser = tab->currentBrowser();
  CefRefPtr<CefBrowserHost> host = browser ? browser->GetHost() : nullptr;
  if (!host) return;
  host->CloseBrowser(true);
}

}  // namespace Nembra
