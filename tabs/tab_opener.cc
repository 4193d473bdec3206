#include "tabs/tab_opener.h"

#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "input/window_hook.h"
#include "tabs/gl_tab_client.h"
#include "tabs/java_string.h"
#include "tabs/tab_handles.h"

namespace Nembra {

namespace {

// White with alpha 0: where a page draws no background, the texture is transparent.
constexpr cef_color_t kTransparentBackground = 0x00FFFFFF;

CefBrowserSettings tabBrowserSettings() {
  CefBrowserSettings settings;
  settings.background_color = kTransparentBackground;
  return settings;
}

CefWindowInfo tabWindowInfo(HWND window) {
  CefWindowInfo info;
  info.SetAsWindowless(window);
  return info;
}

// UI thread. The task holds a counted reference and its own URL: an opener that timed out may
// have returned before it runs.
void createTabBrowser(CefRefPtr<TabClient> tab, HWND window, std::string url) {
  CEF_REQUIRE_UI_THREAD();
  if (tab->creationAbandoned()) return;
  CefWindowInfo windowInfo = tabWindowInfo(window);
  // The window hook is installed here, before the browser exists (window 0: no hook, no input).
  if (window) tab->windowHook = CefRefPtr<WindowHook>(new WindowHook(window, tab.get()));
  CefBrowserHost::CreateBrowser(windowInfo, tab.get(), CefString(textBeforeNul(url)), tabBrowserSettings(),
                                nullptr);
}

}  // namespace

GLTabClient* openTab(HWND window, const std::string& url, std::chrono::milliseconds timeout) {
  auto waiter = std::make_shared<CreationWaiter>();
  std::unique_lock<std::mutex> lock(waiter->mutex);
  GLTabClient* tab = new GLTabClient(waiter);
  tab->AddRef();  // the Java side's reference
  if (!CefPostTask(TID_UI, base::Bind(&createTabBrowser, CefRefPtr<TabClient>(tab), window, url))) {
    lock.unlock();
    tab->Release();
    return nullptr;
  }
  if (!waiter->condition.wait_for(lock, timeout, [tab] { return tab->created(); })) {
    waiter->abandoned = true;
    lock.unlock();
    tab->Release();
    return nullptr;
  }
  issueTabHandle(tab);
  return tab;
}

}  // namespace Nembra
