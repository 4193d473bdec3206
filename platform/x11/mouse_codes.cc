/*
 * Translates X button numbers, held buttons and coordinates into the message, wParam and lParam of
 * Windows mouse messages. The caller owns the MouseState: setButtonHeld updates it, mouseKeyState
 * turns it into MK_* bits, and wheelWParam places a wheel's delta above those bits.
 */
#include "mouse_codes.h"

namespace Nembra::platform {

WPARAM mouseKeyState(const MouseState& state) {
  WPARAM bits = 0;
  if (state.left) bits |= MK_LBUTTON;
  if (state.right) bits |= MK_RBUTTON;
  if (state.shift) bits |= MK_SHIFT;
  if (state.control) bits |= MK_CONTROL;
  if (state.middle) bits |= MK_MBUTTON;
  return bits;
}

ButtonMessage buttonMessageFor(unsigned button, bool pressed) {
  switch (button) {
    case 1: return {pressed ? UINT{WM_LBUTTONDOWN} : UINT{WM_LBUTTONUP}, 0};
    case 2: return {pressed ? UINT{WM_MBUTTONDOWN} : UINT{WM_MBUTTONUP}, 0};
    case 3: return {pressed ? UINT{WM_RBUTTONDOWN} : UINT{WM_RBUTTONUP}, 0};
    // X reports a notch as a press and a release; Windows as one message.
    case 4: return pressed ? ButtonMessage{WM_MOUSEWHEEL, WHEEL_DELTA} : ButtonMessage{};
    case 5: return pressed ? ButtonMessage{WM_MOUSEWHEEL, -WHEEL_DELTA} : ButtonMessage{};
    // The horizontal wheel has the opposite sign order: 6 scrolls left and is negative, 7 scrolls
    // right and is positive.
    case 6: return pressed ? ButtonMessage{WM_MOUSEHWHEEL, -WHEEL_DELTA} : ButtonMessage{};
    case 7: return pressed ? ButtonMessage{WM_MOUSEHWHEEL, WHEEL_DELTA} : ButtonMessage{};
    default: return {};
  }
}

bool setButtonHeld(MouseState& state, unsigned button, bool held) {
  switch (button) {
    case 1: state.left = held; return true;
    case 2: state.middle = held; return true;
    case 3: state.right = held; return true;
    default: return false;
  }
}

LPARAM pointLParam(int x, int y) {
  // Without the mask a negative x would overwrite y's half: (-1, 2) packs to 0x0002FFFF.
  const uint32_t packed = (static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF);
  return static_cast<LPARAM>(packed);
}

WPARAM wheelWParam(int delta, WPARAM keyState) {
  // The 16-bit cast stops a negative delta's sign from spreading upwards: -120 with MK_LBUTTON
  // gives 0xFF880001.
  return (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | (keyState & 0xFFFF);
}

}  // namespace Nembra::platform
