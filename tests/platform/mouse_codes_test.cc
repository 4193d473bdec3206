/*
 * Checks how X button numbers, held buttons and pointer positions become the message, wParam and
 * lParam of Win32 mouse messages, without a display.
 */
#include "mouse_codes.h"

#include <gtest/gtest.h>

namespace Nembra::platform {
namespace {

// X reports a wheel notch as a press and a release of one of buttons 4 to 7. The press carries the
// delta and the release gives message 0, so a notch counts once.
TEST(ButtonMessageFor, MapsXButtonsToWin32Messages) {
  struct Case {
    unsigned button;
    bool pressed;
    UINT message;
    int delta;
  } cases[] = {
      {1, true, WM_LBUTTONDOWN, 0}, {1, false, WM_LBUTTONUP, 0}, {2, true, WM_MBUTTONDOWN, 0},
      {2, false, WM_MBUTTONUP, 0},  {3, true, WM_RBUTTONDOWN, 0}, {3, false, WM_RBUTTONUP, 0},
      {4, true, WM_MOUSEWHEEL, 120}, {5, true, WM_MOUSEWHEEL, -120},
      {6, true, WM_MOUSEHWHEEL, -120}, {7, true, WM_MOUSEHWHEEL, 120},
      {4, false, 0, 0}, {7, false, 0, 0}, {8, true, 0, 0}, {9, false, 0, 0},
  };
  for (const Case& c : cases) {
    const ButtonMessage m = buttonMessageFor(c.button, c.pressed);
    EXPECT_EQ(m.message, c.message) << c.button << c.pressed;
    EXPECT_EQ(m.wheelDelta, c.delta) << c.button << c.pressed;
  }
}

TEST(MouseKeyState, SetsTheMkBits) {
  MouseState state;
  EXPECT_EQ(mouseKeyState(state), 0u);
  setButtonHeld(state, 1, true);
  setButtonHeld(state, 2, true);
  setButtonHeld(state, 3, true);
  // Button 4 is a wheel and can't be held.
  EXPECT_FALSE(setButtonHeld(state, 4, true));
  state.shift = state.control = true;
  EXPECT_EQ(mouseKeyState(state), WPARAM{MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL});
  setButtonHeld(state, 2, false);
  EXPECT_EQ(mouseKeyState(state) & MK_MBUTTON, 0u);
}

// Each coordinate is a signed 16-bit half with x in the low one: (-5, 7) packs to 0x0007FFFB.
TEST(PointLParam, RoundTripsNegativeCoordinates) {
  struct Case {
    int x, y;
  } cases[] = {{0, 0}, {12, 34}, {-5, 7}, {1599, -1}, {-32768, 32767}};
  for (const Case& c : cases) {
    const LPARAM lParam = pointLParam(c.x, c.y);
    EXPECT_EQ(GET_X_LPARAM(lParam), c.x);
    EXPECT_EQ(GET_Y_LPARAM(lParam), c.y);
  }
}

// A delta of -120 fills the high word as 0xFF88, and a signed read brings it back.
TEST(WheelWParam, CarriesTheSignedDeltaAboveTheKeyState) {
  const WPARAM up = wheelWParam(120, MK_SHIFT);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(up), 120);
  EXPECT_EQ(LOWORD(up), MK_SHIFT);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheelWParam(-120, 0)), -120);
}

}  // namespace
}  // namespace Nembra::platform
