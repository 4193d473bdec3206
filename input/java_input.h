// Input values as a Java application has them (java.awt.event's extended modifiers, key codes
// and key locations, MouseEvent's buttons) in the Win32 terms of the window's messages, so that
// the translation into CEF events is the window hook's own. Pure functions, any thread.
#ifndef NEMBRA_INPUT_JAVA_INPUT_H_
#define NEMBRA_INPUT_JAVA_INPUT_H_

#include "include/internal/cef_types.h"
#include "input/event_flags.h"
#include "windows.h"

namespace Nembra::java_input {

// InputEvent's extended modifier masks.
constexpr int kShiftDown = 1 << 6, kCtrlDown = 1 << 7, kMetaDown = 1 << 8, kAltDown = 1 << 9;
constexpr int kButton1Down = 1 << 10, kButton2Down = 1 << 11, kButton3Down = 1 << 12, kAltGraphDown = 1 << 13;
// KeyEvent's key locations.
constexpr int kLocationStandard = 1, kLocationLeft = 2, kLocationRight = 3, kLocationNumpad = 4;

// The MK_ flags of a mouse message with these modifiers.
WPARAM mouseKeys(int modifiers);

// The key state behind these modifiers; `virtualKey` and `location` name a key being pressed or
// released, whose side the state then tells, as GetKeyState does for a real key.
KeyState heldKeys(int modifiers, int virtualKey = 0, int location = 0);

// MouseEvent.BUTTON1 to BUTTON3: left, middle, right. False for any other.
bool mouseButton(int javaButton, cef_mouse_button_type_t* button);

// A Java key code at a location as Windows reports the key: its virtual key (0 when Windows
// has none) and the lParam of its key message (scan code and extended-key flag of a US
// keyboard, which tell the keypad apart and give the page the key's code).
struct WindowsKey {
  int virtualKey = 0;
  LPARAM lParam = 0;
};
WindowsKey keyOf(int javaKeyCode, int location);

}  // namespace Nembra::java_input

#endif  // NEMBRA_INPUT_JAVA_INPUT_H_
