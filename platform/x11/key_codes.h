// Keyboard conversions from X11 (keysyms, evdev-based keycodes) to Windows' encodings.
// Pure functions: no X connection, any thread.
#ifndef NEMBRA_PLATFORM_X11_KEY_CODES_H_
#define NEMBRA_PLATFORM_X11_KEY_CODES_H_

#include <cstdint>
#include <string>

#include "scan_codes.h"
#include "windows.h"

namespace Nembra::platform {

// The virtual key that Windows reports for a key. `baseKeysym` is the key's keysym without
// modifiers, `effectiveKeysym` the one the current modifiers select; the keypad follows the
// effective one (Num Lock decides between VK_NUMPAD7 and VK_HOME). 0 when Windows has none.
int virtualKeyFromKeysym(uint32_t baseKeysym, uint32_t effectiveKeysym);

// The scan code of an X keycode (evdev code + 8), as a PC keyboard sends it.
ScanCode scanCodeFromKeycode(unsigned keycode);

// lParam of WM_KEYDOWN/WM_SYSKEYDOWN/WM_CHAR (up false) or WM_KEYUP/WM_SYSKEYUP (up true).
LPARAM keyMessageLParam(ScanCode scan, bool altDown, bool wasDown, bool up);

// The character a key types, or 0: the keysym's Unicode value, with Ctrl turning letters and
// @[\]^_ into the control codes Windows sends. Delete types nothing on Windows.
uint32_t characterFromKeysym(uint32_t keysym, bool controlDown);

// UTF-16 code units of a character: one, or a surrogate pair.
std::u16string utf16CodeUnits(uint32_t character);

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_X11_KEY_CODES_H_
