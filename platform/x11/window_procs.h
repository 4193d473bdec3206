// The procedure each window runs, for the platform's own use. A window that has never been
// given one runs nativeWindowProc, which does nothing: the toolkit that owns the window gets
// its X events itself. Any thread; one lock guards the table, never held across a procedure.
#ifndef NEMBRA_PLATFORM_X11_WINDOW_PROCS_H_
#define NEMBRA_PLATFORM_X11_WINDOW_PROCS_H_

#include <X11/Xlib.h>

#include "windows.h"

namespace Nembra::platform {

LRESULT nativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// True while the window runs a procedure other than its native one.
bool isSubclassed(Window window);

// Calls the window's current procedure with the message, as the message of time `time`.
LRESULT dispatchToWindow(Window window, UINT message, WPARAM wParam, LPARAM lParam, Time time);

// The window is gone: it runs nothing any more and later calls on it fail.
void forgetWindow(Window window);

inline Window xWindowOf(HWND window) { return static_cast<Window>(reinterpret_cast<uintptr_t>(window)); }
inline HWND hwndOf(Window window) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(window)); }

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_X11_WINDOW_PROCS_H_
