#include "input/window_hook.h"
#include "input/window_hook_registry.h"

void WindowSubclass::install() {
  previousProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookWindowProc));
}

void WindowSubclass::restore() {
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
}

// The window's thread. The reference taken under the registry's lock keeps the hook alive
// through HandleMessage even if the UI thread lets go of it meanwhile.
LRESULT CALLBACK HookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WindowHook is ever registered.
  WindowMessageHandler* handler = WindowHookRegistry::instance().find(window, [](WindowMessageHandler* found) {
    return static_cast<WindowHook*>(found)->AddRefIfAlive();
  });
  if (!handler) return DefWindowProcW(window, message, wParam, lParam);
  WindowHook* hook = static_cast<WindowHook*>(handler);
  const LRESULT result = hook->HandleMessage(message, wParam, lParam);
  hook->Release();
  return result;
}
