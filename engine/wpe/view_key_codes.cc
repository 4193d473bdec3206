/*
 * Translates CEF key and mouse fields into WPE values through plain switches and bit tests,
 * keeping no state between calls. A virtual key has two tables: one for keys that type nothing and
 * one for text keys held with a shortcut modifier. Both answer 0 for a key they don't list, so a
 * caller can try one and then fall back to the other. Hardware codes come from the scan code
 * alone, and the pointer modifiers build on the keyboard ones.
 */
#include "view_key_codes.h"

#include <wpe/wpe.h>

#include "include/internal/cef_types.h"
#include "scan_codes.h"
#include "windows.h"

namespace Nembra::engine {
namespace {

// With neither side flag set the left key is chosen, so a modifier event that carries no side
// still gets a valid keysym.
uint32_t sided(uint32_t flags, uint32_t left, uint32_t right) {
  return (flags & EVENTFLAG_IS_RIGHT) ? right : left;
}

}  // namespace

uint32_t keysymForControlKey(int virtualKey, uint32_t flags) {
  const bool keypad = flags & EVENTFLAG_IS_KEY_PAD;
  switch (virtualKey) {
    case VK_BACK: return WPE_KEY_BackSpace;
    case VK_TAB: return WPE_KEY_Tab;
    case VK_CLEAR: return WPE_KEY_Clear;
    // Both Enter keys share one virtual key, as do the navigation keys below with their keypad
    // twins; only the keypad flag tells them apart.
    case VK_RETURN: return keypad ? WPE_KEY_KP_Enter : WPE_KEY_Return;
    case VK_SHIFT: return sided(flags, WPE_KEY_Shift_L, WPE_KEY_Shift_R);
    case VK_CONTROL: return sided(flags, WPE_KEY_Control_L, WPE_KEY_Control_R);
    case VK_MENU: return sided(flags, WPE_KEY_Alt_L, WPE_KEY_Alt_R);
    case VK_PAUSE: return WPE_KEY_Pause;
    case VK_CAPITAL: return WPE_KEY_Caps_Lock;
    case VK_ESCAPE: return WPE_KEY_Escape;
    case VK_PRIOR: return keypad ? WPE_KEY_KP_Prior : WPE_KEY_Prior;
    case VK_NEXT: return keypad ? WPE_KEY_KP_Next : WPE_KEY_Next;
    case VK_END: return keypad ? WPE_KEY_KP_End : WPE_KEY_End;
    case VK_HOME: return keypad ? WPE_KEY_KP_Home : WPE_KEY_Home;
    case VK_LEFT: return keypad ? WPE_KEY_KP_Left : WPE_KEY_Left;
    case VK_UP: return keypad ? WPE_KEY_KP_Up : WPE_KEY_Up;
    case VK_RIGHT: return keypad ? WPE_KEY_KP_Right : WPE_KEY_Right;
    case VK_DOWN: return keypad ? WPE_KEY_KP_Down : WPE_KEY_Down;
    case VK_SNAPSHOT: return WPE_KEY_Print;
    case VK_INSERT: return keypad ? WPE_KEY_KP_Insert : WPE_KEY_Insert;
    case VK_DELETE: return keypad ? WPE_KEY_KP_Delete : WPE_KEY_Delete;
    case VK_LWIN: return WPE_KEY_Super_L;
    case VK_RWIN: return WPE_KEY_Super_R;
    case VK_APPS: return WPE_KEY_Menu;
    case VK_NUMLOCK: return WPE_KEY_Num_Lock;
    case VK_SCROLL: return WPE_KEY_Scroll_Lock;
    default:
      // Both ranges run without gaps, so the distance from F1 carries over: VK_F5 is VK_F1 + 4 and
      // becomes WPE_KEY_F1 + 4. The bounds check keeps other keys from landing on an unrelated
      // keysym.
      return virtualKey >= VK_F1 && virtualKey <= VK_F24 ? WPE_KEY_F1 + static_cast<uint32_t>(virtualKey - VK_F1) : 0;
  }
}

uint32_t keysymForShortcutKey(int virtualKey) {
  // Letter virtual keys equal the uppercase ASCII codes: 'C' - 'A' is 2, which gives WPE_KEY_a +
  // 2, the keysym of c. Shift is not an input here, so Ctrl+Shift+C gives the same keysym and
  // Shift has to travel in the modifiers.
  if (virtualKey >= 'A' && virtualKey <= 'Z') return WPE_KEY_a + static_cast<uint32_t>(virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return WPE_KEY_0 + static_cast<uint32_t>(virtualKey - '0');
  switch (virtualKey) {
    case VK_SPACE: return WPE_KEY_space;
    case VK_OEM_1: return WPE_KEY_semicolon;
    case VK_OEM_PLUS: return WPE_KEY_equal;
    case VK_OEM_COMMA: return WPE_KEY_comma;
    case VK_OEM_MINUS: return WPE_KEY_minus;
    case VK_OEM_PERIOD: return WPE_KEY_period;
    case VK_OEM_2: return WPE_KEY_slash;
    case VK_OEM_3: return WPE_KEY_grave;
    case VK_OEM_4: return WPE_KEY_bracketleft;
    case VK_OEM_5: return WPE_KEY_backslash;
    case VK_OEM_6: return WPE_KEY_bracketright;
    case VK_OEM_7: return WPE_KEY_apostrophe;
    default: return 0;
  }
}

uint32_t hardwareKeyCode(int nativeKeyCode) {
  const uint32_t lParam = static_cast<uint32_t>(nativeKeyCode);
  // Bits 16 to 23 hold the scan code and bit 24 the extended mark: 0x011C0001 gives code 0x1C,
  // extended. The repeat count and the transition bits are masked off, so a key's press and
  // release give the same hardware code.
  const platform::ScanCode scan{static_cast<int>((lParam >> 16) & 0xFF), ((lParam >> 24) & 1) != 0};
  constexpr uint32_t kEvdevOffset = 8;
  return platform::evdevFromScanCode(scan) + kEvdevOffset;
}

// Lock states and the side or keypad flags are dropped here; they don't reach WPE as modifiers.
uint32_t keyboardModifiers(uint32_t flags) {
  uint32_t modifiers = 0;
  if (flags & EVENTFLAG_CONTROL_DOWN) modifiers |= wpe_input_keyboard_modifier_control;
  if (flags & EVENTFLAG_SHIFT_DOWN) modifiers |= wpe_input_keyboard_modifier_shift;
  if (flags & EVENTFLAG_ALT_DOWN) modifiers |= wpe_input_keyboard_modifier_alt;
  return modifiers;
}

uint32_t pointerModifiers(uint32_t flags) {
  uint32_t modifiers = keyboardModifiers(flags);
  // The right button is button2 and the middle one button3, so the numbers don't run left, middle,
  // right.
  if (flags & EVENTFLAG_LEFT_MOUSE_BUTTON) modifiers |= wpe_input_pointer_modifier_button1;
  if (flags & EVENTFLAG_RIGHT_MOUSE_BUTTON) modifiers |= wpe_input_pointer_modifier_button2;
  if (flags & EVENTFLAG_MIDDLE_MOUSE_BUTTON) modifiers |= wpe_input_pointer_modifier_button3;
  return modifiers;
}

}  // namespace Nembra::engine
