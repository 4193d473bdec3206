// Conversions from CEF key and mouse event fields (Windows virtual keys, lParam scan codes,
// CEF event flags) to WPE's (XKB keysyms, evdev-based hardware codes, WPE modifiers).
// Pure functions, any thread.
#ifndef NEMBRA_ENGINE_WPE_VIEW_KEY_CODES_H_
#define NEMBRA_ENGINE_WPE_VIEW_KEY_CODES_H_

#include <cstdint>

namespace Nembra::engine {

// The keysym of a key that types no text (Backspace, arrows, modifiers, F-keys...), or 0 for
// a key whose text comes as a character event. `flags` are CEF event flags (for the keypad
// and the side of a modifier).
uint32_t keysymForControlKey(int virtualKey, uint32_t flags);

// The keysym of a text key pressed with Ctrl or Alt, which types no character of its own:
// letters lowercase, digits, punctuation of the US layout. 0 when unknown.
uint32_t keysymForShortcutKey(int virtualKey);

// The hardware key code (evdev + 8) of the scan code in a Windows key lParam.
uint32_t hardwareKeyCode(int nativeKeyCode);

uint32_t keyboardModifiers(uint32_t flags);
uint32_t pointerModifiers(uint32_t flags);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_VIEW_KEY_CODES_H_
