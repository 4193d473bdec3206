#include "input/window_hook.h"
#include "input/window_hook_registry.h"

namespace Nembra {

void WindowSubclass::install() {
  previousProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookWindowProc));
}

void WindowSubclass::restore() {
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
}

// The window's thread. The reference taken under the registry's lock keeps the hook alive
// through handleMessage even if the UI thread lets go of it meanwhile.
LRESULT CALLBACK HookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowHook* hook =
      WindowHookRegistry::instance().find(window, [](WindowHook* found) { return found->addRefIfAlive(); });
  if (!hook) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = hook->handleMessage(message, wParam, lParam);
  hook->releaseOffUiThread();
  return result;
}

}  // namespace Nembra
