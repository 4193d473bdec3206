#include "view_key_codes.h"

#include <wpe/wpe.h>

#include "include/internal/cef_types.h"

namespace nembra::engine {
namespace {

// Windows virtual keys, as CefKeyEvent::windows_key_code carries them.
enum VirtualKey : int {
  kBack = 0x08, kTab = 0x09, kClear = 0x0C, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
  kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kPrior = 0x21, kNext = 0x22,
  kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28,
  kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E, kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D,
  kF1 = 0x70, kF24 = 0x87, kNumLock = 0x90, kScroll = 0x91,
  kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE,
  kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE,
};

uint32_t Sided(uint32_t flags, uint32_t left, uint32_t right) {
  return (flags & EVENTFLAG_IS_RIGHT) ? right : left;
}

}  // namespace

uint32_t KeysymForControlKey(int virtualKey, uint32_t flags) {
  const bool keypad = flags & EVENTFLAG_IS_KEY_PAD;
  switch (virtualKey) {
    case kBack: return WPE_KEY_BackSpace;
    case kTab: return WPE_KEY_Tab;
    case kClear: return WPE_KEY_Clear;
    case kReturn: return keypad ? WPE_KEY_KP_Enter : WPE_KEY_Return;
    case kShift: return Sided(flags, WPE_KEY_Shift_L, WPE_KEY_Shift_R);
    case kControl: return Sided(flags, WPE_KEY_Control_L, WPE_KEY_Control_R);
    case kMenu: return Sided(flags, WPE_KEY_Alt_L, WPE_KEY_Alt_R);
    case kPause: return WPE_KEY_Pause;
    case kCapital: return WPE_KEY_Caps_Lock;
    case kEscape: return WPE_KEY_Escape;
    case kPrior: return keypad ? WPE_KEY_KP_Prior : WPE_KEY_Prior;
    case kNext: return keypad ? WPE_KEY_KP_Next : WPE_KEY_Next;
    case kEnd: return keypad ? WPE_KEY_KP_End : WPE_KEY_End;
    case kHome: return keypad ? WPE_KEY_KP_Home : WPE_KEY_Home;
    case kLeft: return keypad ? WPE_KEY_KP_Left : WPE_KEY_Left;
    case kUp: return keypad ? WPE_KEY_KP_Up : WPE_KEY_Up;
    case kRight: return keypad ? WPE_KEY_KP_Right : WPE_KEY_Right;
    case kDown: return keypad ? WPE_KEY_KP_Down : WPE_KEY_Down;
    case kSnapshot: return WPE_KEY_Print;
    case kInsert: return keypad ? WPE_KEY_KP_Insert : WPE_KEY_Insert;
    case kDelete: return keypad ? WPE_KEY_KP_Delete : WPE_KEY_Delete;
    case kLWin: return WPE_KEY_Super_L;
    case kRWin: return WPE_KEY_Super_R;
    case kApps: return WPE_KEY_Menu;
    case kNumLock: return WPE_KEY_Num_Lock;
    case kScroll: return WPE_KEY_Scroll_Lock;
    default:
      return virtualKey >= kF1 && virtualKey <= kF24 ? WPE_KEY_F1 + static_cast<uint32_t>(virtualKey - kF1) : 0;
  }
}

uint32_t KeysymForShortcutKey(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return WPE_KEY_a + static_cast<uint32_t>(virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return WPE_KEY_0 + static_cast<uint32_t>(virtualKey - '0');
  switch (virtualKey) {
    case ' ': return WPE_KEY_space;
    case kOem1: return WPE_KEY_semicolon;
    case kOemPlus: return WPE_KEY_equal;
    case kOemComma: return WPE_KEY_comma;
    case kOemMinus: return WPE_KEY_minus;
    case kOemPeriod: return WPE_KEY_period;
    case kOem2: return WPE_KEY_slash;
    case kOem3: return WPE_KEY_grave;
    case kOem4: return WPE_KEY_bracketleft;
    case kOem5: return WPE_KEY_backslash;
    case kOem6: return WPE_KEY_bracketright;
    case kOem7: return WPE_KEY_apostrophe;
    default: return 0;
  }
}

uint32_t HardwareKeyCode(int nativeKeyCode) {
  const uint32_t lParam = static_cast<uint32_t>(nativeKeyCode);
  const uint32_t scan = (lParam >> 16) & 0xFF;
  const bool extended = (lParam >> 24) & 1;
  constexpr uint32_t kEvdevOffset = 8;
  if (!extended) {
    if (scan == 0x45) return 119 + kEvdevOffset;  // Pause shares Num Lock's scan code, unextended
    return scan + kEvdevOffset;
  }
  struct Extended {
    uint32_t scan, evdev;
  };
  static constexpr Extended kExtended[] = {
      {0x1C, 96},  {0x1D, 97},  {0x35, 98},  {0x37, 99},  {0x38, 100}, {0x45, 69},  {0x47, 102},
      {0x48, 103}, {0x49, 104}, {0x4B, 105}, {0x4D, 106}, {0x4F, 107}, {0x50, 108}, {0x51, 109},
      {0x52, 110}, {0x53, 111}, {0x5B, 125}, {0x5C, 126}, {0x5D, 127},
  };
  for (const Extended& key : kExtended) {
    if (key.scan == scan) return key.evdev + kEvdevOffset;
  }
  return scan + kEvdevOffset;
}

uint32_t KeyboardModifiers(uint32_t flags) {
  uint32_t modifiers = 0;
  if (flags & EVENTFLAG_CONTROL_DOWN) modifiers |= wpe_input_keyboard_modifier_control;
  if (flags & EVENTFLAG_SHIFT_DOWN) modifiers |= wpe_input_keyboard_modifier_shift;
  if (flags & EVENTFLAG_ALT_DOWN) modifiers |= wpe_input_keyboard_modifier_alt;
  return modifiers;
}

uint32_t PointerModifiers(uint32_t flags) {
  uint32_t modifiers = KeyboardModifiers(flags);
  if (flags & EVENTFLAG_LEFT_MOUSE_BUTTON) modifiers |= wpe_input_pointer_modifier_button1;
  if (flags & EVENTFLAG_RIGHT_MOUSE_BUTTON) modifiers |= wpe_input_pointer_modifier_button2;
  if (flags & EVENTFLAG_MIDDLE_MOUSE_BUTTON) modifiers |= wpe_input_pointer_modifier_button3;
  return modifiers;
}

}  // namespace nembra::engine
