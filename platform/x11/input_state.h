// The input state that Win32 keeps per thread, kept here once for the platform thread that
// dispatches the messages; read from any thread.
#ifndef NEMBRA_PLATFORM_X11_INPUT_STATE_H_
#define NEMBRA_PLATFORM_X11_INPUT_STATE_H_

#include <X11/Xlib.h>

#include "windows.h"

namespace Nembra::platform {

// The key table that GetKeyState reads. Written only by the platform thread.
void setKeyDown(int virtualKey, bool down);
bool isKeyDown(int virtualKey);
void flipKeyToggle(int virtualKey);
void setKeyToggle(int virtualKey, bool toggled);
// Keys released while the window had no focus never come: forget what is held.
void releaseAllKeys();

// The time GetMessageTime gives: that of the message being or last dispatched.
void setMessageTime(Time time);

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_X11_INPUT_STATE_H_
