#include "view_input.h"

#include <glib.h>
#include <wpe/wpe.h>

#include "view_key_codes.h"

namespace Nembra::engine {
namespace {

uint32_t nowMs() { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); }

uint32_t WpeButton(cef_mouse_button_type_t button) {
  switch (button) {
    case MBT_RIGHT: return 2;
    case MBT_MIDDLE: return 3;
    default: return 1;
  }
}

// A motion names the button it is made with, as a desktop browser's does: pages that read
// `which` during a drag (code editors among them) end the drag on a motion of button 0.
uint32_t HeldButton(uint32_t modifiers) {
  if (modifiers & EVENTFLAG_LEFT_MOUSE_BUTTON) return WpeButton(MBT_LEFT);
  if (modifiers & EVENTFLAG_RIGHT_MOUSE_BUTTON) return WpeButton(MBT_RIGHT);
  if (modifiers & EVENTFLAG_MIDDLE_MOUSE_BUTTON) return WpeButton(MBT_MIDDLE);
  return 0;
}

// WPE has no leave event: a motion this far outside any view makes WebKit leave every element.
constexpr int kFarOutside = -100000;

// A wheel notch of 120 scrolls 40 pixels, WebKit's own step for a line-wheel event; the 2-D
// smooth event keeps several notches that the window coalesced into one delta.
constexpr double kPixelsPerWheelUnit = 40.0 / 120.0;

}  // namespace

ViewInput::ViewInput(wpe_view_backend* backend) : backend_(backend) {}

// The click count does not reach WebKit 2.38, which gives every click a detail of 1 and so
// fires no dblclick of its own; double and triple clicks arrive as single clicks.
void ViewInput::click(const CefMouseEvent& event, cef_mouse_button_type_t button, bool mouseUp, int) {
  wpe_input_pointer_event pointer{};
  pointer.type = wpe_input_pointer_event_type_button;
  pointer.time = nowMs();
  pointer.x = event.x;
  pointer.y = event.y;
  pointer.button = WpeButton(button);
  pointer.state = mouseUp ? 0 : 1;
  pointer.modifiers = pointerModifiers(event.modifiers);
  wpe_view_backend_dispatch_pointer_event(backend_, &pointer);
}

void ViewInput::move(const CefMouseEvent& event, bool mouseLeave) {
  wpe_input_pointer_event pointer{};
  pointer.type = wpe_input_pointer_event_type_motion;
  pointer.time = nowMs();
  pointer.x = mouseLeave ? kFarOutside : event.x;
  pointer.y = mouseLeave ? kFarOutside : event.y;
  pointer.button = HeldButton(event.modifiers);
  pointer.modifiers = pointerModifiers(event.modifiers);
  wpe_view_backend_dispatch_pointer_event(backend_, &pointer);
}

// Positive deltas scroll up or left in CEF and in WPE's smooth event alike.
void ViewInput::wheel(const CefMouseEvent& event, int deltaX, int deltaY) {
  wpe_input_axis_2d_event axis{};
  axis.base.type = static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d |
                                                          wpe_input_axis_event_type_motion_smooth);
  axis.base.time = nowMs();
  axis.base.x = event.x;
  axis.base.y = event.y;
  axis.base.modifiers = keyboardModifiers(event.modifiers);
  axis.x_axis = deltaX * kPixelsPerWheelUnit;
  axis.y_axis = deltaY * kPixelsPerWheelUnit;
  wpe_view_backend_dispatch_axis_event(backend_, &axis.base);
}

// WebKit inserts text from a key press's keysym, so each character must be pressed exactly
// once: keys that type no text are pressed by their key-down; text keys by their character
// event, unless Ctrl or Alt alone is held (a shortcut: its character event is a control code
// or a system character, which is dropped).
void ViewInput::key(const CefKeyEvent& event) {
  const uint32_t hardware = hardwareKeyCode(event.native_key_code);
  const uint32_t flags = event.modifiers;
  const uint32_t controlKey = keysymForControlKey(event.windows_key_code, flags);
  switch (event.type) {
    case KEYEVENT_RAWKEYDOWN:
    case KEYEVENT_KEYDOWN: {
      const bool control = flags & EVENTFLAG_CONTROL_DOWN, alt = flags & EVENTFLAG_ALT_DOWN;
      uint32_t keysym = controlKey;
      if (!keysym && control != alt) keysym = keysymForShortcutKey(event.windows_key_code);
      if (keysym) sendKey(keysym, hardware, true, flags);
      return;
    }
    case KEYEVENT_KEYUP: {
      auto pressed = pressedKeysyms_.find(hardware);
      const uint32_t keysym = controlKey ? controlKey : pressed != pressedKeysyms_.end() ? pressed->second : 0;
      if (keysym) sendKey(keysym, hardware, false, flags);
      return;
    }
    case KEYEVENT_CHAR:
      typeCharacter(event);
      return;
  }
}

void ViewInput::typeCharacter(const CefKeyEvent& event) {
  const char16 unit = static_cast<char16>(event.windows_key_code);
  if (event.is_system_key || unit < 0x20 || unit == 0x7F) return;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    highSurrogate_ = unit;
    return;
  }
  uint32_t character = unit;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (!highSurrogate_) return;
    character = 0x10000 + ((static_cast<uint32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
  }
  highSurrogate_ = 0;
  sendKey(wpe_unicode_to_key_code(character), hardwareKeyCode(event.native_key_code), true, event.modifiers);
}

void ViewInput::sendKey(uint32_t keysym, uint32_t hardwareKeyCode, bool pressed, uint32_t flags) {
  if (pressed) {
    pressedKeysyms_[hardwareKeyCode] = keysym;
  } else {
    pressedKeysyms_.erase(hardwareKeyCode);
  }
  wpe_input_keyboard_event keyboard{nowMs(), keysym, hardwareKeyCode, pressed, keyboardModifiers(flags)};
  wpe_view_backend_dispatch_keyboard_event(backend_, &keyboard);
}

}  // namespace Nembra::engine
