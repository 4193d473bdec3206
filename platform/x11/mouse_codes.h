// Mouse conversions from X11 button numbers and state to Windows' message encodings.
// Pure functions: no X connection, any thread.
#ifndef NEMBRA_PLATFORM_X11_MOUSE_CODES_H_
#define NEMBRA_PLATFORM_X11_MOUSE_CODES_H_

#include "windows.h"

namespace Nembra::platform {

// Which of the three buttons are held, and Shift/Control, as Windows' MK_* bits.
struct MouseState {
  bool left = false, middle = false, right = false;
  bool shift = false, control = false;
};
WPARAM mouseKeyState(const MouseState& state);

// What an X button press or release becomes. message 0: nothing (X buttons 8 and up, wheel
// releases). A wheel has a delta of +-WHEEL_DELTA.
struct ButtonMessage {
  UINT message = 0;
  int wheelDelta = 0;
};
ButtonMessage buttonMessageFor(unsigned button, bool pressed);

// The held-button bit of X button 1..3 in MouseState; false for the others.
bool setButtonHeld(MouseState& state, unsigned button, bool held);

LPARAM pointLParam(int x, int y);
WPARAM wheelWParam(int delta, WPARAM keyState);

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_X11_MOUSE_CODES_H_
