// A test double of the Win32 window and input calls: windows are ids in a table, and the
// input state is whatever the test sets. Linked into unit tests instead of the platform layer.
#ifndef NEMBRA_TESTS_INPUT_FAKE_WIN32_H_
#define NEMBRA_TESTS_INPUT_FAKE_WIN32_H_

#include <string>
#include <vector>

#include "windows.h"

namespace fakewin {

// A window that exists, running proc, with its client area's top-left at (originX, originY).
void addWindow(HWND window, WNDPROC proc, int originX = 0, int originY = 0);
void removeAll();

void setMessageTime(LONG time);
void setKey(int virtualKey, bool down, bool toggled = false);
void clearKeys();
void setCursor(POINT screen);
void setWindowAtPoint(HWND window);  // what WindowFromPoint answers
HWND focus();                        // what SetFocus recorded
std::vector<TRACKMOUSEEVENT> tracks();  // TrackMouseEvent calls

// Delivers a message to the window's current procedure, as the window's thread would.
LRESULT dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace fakewin

#endif  // NEMBRA_TESTS_INPUT_FAKE_WIN32_H_
