#include "input/click_sequence.h"

#include <cstdlib>

#include "windows.h"

namespace Nembra {

// Strict comparisons: exactly half the rectangle, or a pause of exactly the double-click time,
// keeps the sequence.
bool ClickSequence::breaks(int x, int y, double time) const {
  const int halfWidth = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  const int halfHeight = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  return std::abs(lastClickX - x) > halfWidth || std::abs(lastClickY - y) > halfHeight ||
         time - lastClickTime > static_cast<double>(GetDoubleClickTime());
}

// The button stays: a press of another button starts a new sequence anyway.
void ClickSequence::pointerMoved(int x, int y, double time) {
  if (!breaks(x, y, time)) return;
  lastClickCount = 0;
  lastClickX = 0;
  lastClickY = 0;
  lastClickTime = 0;
}

int ClickSequence::press(cef_mouse_button_type_t button, int x, int y, double time) {
  if (!breaks(x, y, time) && button == lastClickButton) {
    ++lastClickCount;
  } else {
    lastClickCount = 1;
    lastClickX = x;
    lastClickY = y;
  }
  lastClickTime = time;
  lastClickButton = button;
  return lastClickCount;
}

}  // namespace Nembra
