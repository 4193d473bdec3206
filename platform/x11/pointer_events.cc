// Pointer events of the platform thread: raw XInput2 buttons and motion on the root window,
// kept for the subclassed window under the pointer (or the one holding the capture).
#include <X11/extensions/XInput2.h>

#include <vector>

#include "event_thread.h"
#include "input_state.h"
#include "window_procs.h"
#include "x_display.h"

namespace Nembra::platform {

bool EventThread::queryPointer(Window window, Pointer* pointer) {
  Window root, child;
  unsigned mask;
  if (!XQueryPointer(display_, window, &root, &child, &pointer->rootX, &pointer->rootY, &pointer->x,
                     &pointer->y, &mask)) {
    return false;
  }
  pointer->mask = mask;
  return true;
}

// Down from the root through the windows under the pointer to the first watched one.
Window EventThread::windowUnderPointer() {
  auto childUnderPointer = [this](Window window) -> Window {
    Window root, child = 0;
    int rootX, rootY, x, y;
    unsigned mask;
    return XQueryPointer(display_, window, &root, &child, &rootX, &rootY, &x, &y, &mask) ? child : 0;
  };
  auto watched = [this](Window window) { return windows_.count(window) != 0; };
  const Window found = walkDownFrom(root_, childUnderPointer, watched);
  return watched(found) ? found : 0;
}

// Like Win32: while a window holds the capture it gets the pointer's messages wherever it is.
Window EventThread::pointerTarget(Window under) {
  const Window capture = xWindowOf(GetCapture());
  return capture && windows_.count(capture) ? capture : under;
}

bool EventThread::nextIsRawMotion() {
  if (XEventsQueued(display_, QueuedAlready) == 0) return false;
  XEvent next;
  XPeekEvent(display_, &next);
  return next.type == GenericEvent && next.xcookie.extension == xiOpcode_ && next.xcookie.evtype == XI_RawMotion;
}

void EventThread::rawEvent(XGenericEventCookie& cookie) {
  const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
  lastTime_ = raw->time;
  switch (cookie.evtype) {
    case XI_RawMotion:
      // Only the latest position matters; the query below reads it anyway.
      if (!nextIsRawMotion()) pointerMoved();
      return;
    case XI_RawButtonPress:
    case XI_RawButtonRelease:
      rawButton(static_cast<unsigned>(raw->detail), cookie.evtype == XI_RawButtonPress);
      return;
    default:
      return;
  }
}

void EventThread::rawButton(unsigned button, bool pressed) {
  setButtonHeld(mouse_, button, pressed);
  const ButtonMessage message = buttonMessageFor(button, pressed);
  if (!message.message) return;
  const Window under = windowUnderPointer();
  updateHover(under);
  Window target = pointerTarget(under);
  if (message.wheelDelta && !target) {
    // Win32 gives the wheel to the focused window; its hook decides what lies under the pointer.
    for (auto& [window, watched] : windows_) {
      if (watched.focused) target = window;
    }
  }
  Pointer pointer;
  if (!target || !queryPointer(target, &pointer)) return;
  mouse_.shift = pointer.mask & ShiftMask;
  mouse_.control = pointer.mask & ControlMask;
  const WPARAM keyState = mouseKeyState(mouse_);
  if (message.wheelDelta) {
    dispatchToWindow(target, message.message, wheelWParam(message.wheelDelta, keyState),
                     pointLParam(pointer.rootX, pointer.rootY), lastTime_);
  } else {
    dispatchToWindow(target, message.message, keyState, pointLParam(pointer.x, pointer.y), lastTime_);
  }
}

void EventThread::pointerMoved() {
  const Window under = windowUnderPointer();
  updateHover(under);
  const Window target = pointerTarget(under);
  auto found = windows_.find(target);
  Pointer pointer;
  if (found == windows_.end() || !queryPointer(target, &pointer)) return;
  mouse_.shift = pointer.mask & ShiftMask;
  mouse_.control = pointer.mask & ControlMask;
  Watched& watched = found->second;
  const WPARAM keyState = mouseKeyState(mouse_);
  // Raw and core motion both report a move; Win32 sends one message per change.
  if (watched.moved && watched.lastX == pointer.x && watched.lastY == pointer.y && watched.lastKeyState == keyState) {
    return;
  }
  watched.moved = true;
  watched.lastX = pointer.x;
  watched.lastY = pointer.y;
  watched.lastKeyState = keyState;
  dispatchToWindow(target, WM_MOUSEMOVE, keyState, pointLParam(pointer.x, pointer.y), lastTime_);
}

void EventThread::updateHover(Window under) {
  if (under != hovered_) {
    auto found = windows_.find(hovered_);
    if (found != windows_.end()) found->second.moved = false;
    restoreCursor(hovered_);
    hovered_ = under;
  }
  // A window holding the capture hears of the leave once it lets go, at the next pointer event.
  const Window capture = xWindowOf(GetCapture());
  std::vector<Window> left;
  for (auto& [window, watched] : windows_) {
    if (window == hovered_ || window == capture || !watched.trackLeave) continue;
    watched.trackLeave = false;
    left.push_back(window);
  }
  // Sent once the map is no longer walked: a window's procedure may unwatch a window meanwhile.
  for (Window window : left) dispatchToWindow(window, WM_MOUSELEAVE, 0, 0, lastTime_);
}

void EventThread::trackLeave(Window window) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return;
  found->second.trackLeave = true;
  updateHover(windowUnderPointer());
}

}  // namespace Nembra::platform
