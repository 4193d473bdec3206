// The hook's mouse and key tasks: CEF input events from the window's messages, on the UI thread.
#include "include/wrapper/cef_helpers.h"
#include "input/window_hook.h"

namespace Nembra {

namespace {

bool isPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}
bool isRelease(UINT message) {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

cef_mouse_button_type_t buttonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return MBT_RIGHT;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return MBT_MIDDLE;
    default: return MBT_LEFT;
  }
}

cef_key_event_type_t keyEventType(UINT message) {
  switch (message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: return KEYEVENT_RAWKEYDOWN;
    case WM_KEYUP: case WM_SYSKEYUP: return KEYEVENT_KEYUP;
    // WM_CHAR and WM_SYSCHAR, the only other key messages that forward() posts.
    default: return KEYEVENT_CHAR;
  }
}

bool isSystemKey(UINT message) {
  return message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR;
}

}  // namespace

void WindowHook::forwardMouse(UINT message, WPARAM wParam, LPARAM lParam, LONG time, KeyState keys) {
  CEF_REQUIRE_UI_THREAD();
  // Looked up again although forward() checked it: the browser may have gone while the task was
  // queued.
  CefRefPtr<CefBrowser> browser = tab->currentBrowser();
  CefRefPtr<CefBrowserHost> host = browser ? browser->GetHost() : nullptr;
  if (!host) return;

  // The macros keep the sign, so a low word of 0xFFFB is x = -5, left of the client area.
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  if (message == WM_MOUSEMOVE || message == WM_MOUSELEAVE) clicks.pointerMoved(x, y, static_cast<double>(time));

  CefMouseEvent event;
  event.x = x;
  event.y = y;
  event.modifiers = mouseEventFlags(wParam, keys);
  if (isPress(message)) {
    forwardPress(host, message, event, time);
  } else if (isRelease(message)) {
    if (GetCapture() == window) ReleaseCapture();
    host->SendMouseClickEvent(event, buttonOf(message), true, clicks.count());
  } else if (message == WM_MOUSEMOVE) {
    // A TME_LEAVE request ends once its WM_MOUSELEAVE is delivered, so the flag is cleared there
    // and the next move asks again.
    if (!mouseTracking) {
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
      TrackMouseEvent(&track);
      mouseTracking = true;
    }
    host->SendMouseMoveEvent(event, false);
  } else if (message == WM_MOUSELEAVE) {
    mouseTracking = false;
    // The leave message carries no position, so the event's point is replaced by the cursor's
    // current one, in client coordinates.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    event.x = point.x;
    event.y = point.y;
    host->SendMouseMoveEvent(event, true);
  } else if (message == WM_MOUSEWHEEL) {
    forwardWheel(host, event, wParam, keys);
  }
}

void WindowHook::forwardPress(CefRefPtr<CefBrowserHost> host, UINT message, const CefMouseEvent& event, LONG time) {
  SetCapture(window);
  SetFocus(window);
  const cef_mouse_button_type_t button = buttonOf(message);
  // Only a press advances the click count; the release in forwardMouse reads it back with count().
  host->SendMouseClickEvent(event, button, false, clicks.press(button, event.x, event.y, static_cast<double>(time)));
}

// The wheel message's point is in screen coordinates; the page gets it only when the pointer
// is over this window.
void WindowHook::forwardWheel(CefRefPtr<CefBrowserHost> host, const CefMouseEvent& event, WPARAM wParam,
                              const KeyState& keys) {
  // WindowFromPoint takes screen coordinates, so the test has to come before ScreenToClient
  // changes the point.
  POINT point{event.x, event.y};
  if (WindowFromPoint(point) != window) return;
  ScreenToClient(window, &point);
  CefMouseEvent wheel = event;
  wheel.x = point.x;
  wheel.y = point.y;
  const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  // Shift turns the wheel sideways: one notch towards the user is -120, sent as (-120, 0) with
  // Shift and as (0, -120) without.
  if (isKeyPressed(keys, VK_SHIFT)) {
    host->SendMouseWheelEvent(wheel, delta, 0);
  } else {
    host->SendMouseWheelEvent(wheel, 0, delta);
  }
}

void WindowHook::forwardKey(UINT message, WPARAM wParam, LPARAM lParam, KeyState keys) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<CefBrowser> browser = tab->currentBrowser();
  CefRefPtr<CefBrowserHost> host = browser ? browser->GetHost() : nullptr;
  if (!host) return;
  CefKeyEvent event;
  event.type = keyEventType(message);
  event.modifiers = keyEventFlags(wParam, lParam, keys);
  // A virtual key for key-down and key-up, but a UTF-16 unit for character messages: an unshifted
  // A gives 0x41, then 0x61.
  event.windows_key_code = static_cast<int>(static_cast<uint32_t>(wParam));
  // The low 32 bits are kept as they are. Releasing A on a US keyboard gives 0xC01E0001, which
  // becomes a negative int with its top two bits intact.
  event.native_key_code = static_cast<int>(static_cast<uint32_t>(lParam));
  event.is_system_key = isSystemKey(message) ? 1 : 0;
  event.character = 0;
  event.unmodified_character = 0;
  event.focus_on_editable_field = 0;
  host->SendKeyEvent(event);
}

}  // namespace Nembra
