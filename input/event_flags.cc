/*
 * Builds CEF event flags from a message's parameters and a snapshot of the key table. The snapshot
 * is taken first, on the thread that handles the message, and then passed to the mouse or key
 * function, so the flags don't depend on when they are computed. Lock flags are common to both;
 * key events also get a flag for the key's location.
 */
#include "input/event_flags.h"

#include "include/internal/cef_types.h"

namespace Nembra {

namespace {

// The low bit of a key's state is its toggle, which stays set after the key is released.
bool isToggled(const KeyState& keys, int virtualKey) { return keys.get(virtualKey) & 1; }

uint32_t LockFlags(const KeyState& keys) {
  uint32_t flags = 0;
  if (isToggled(keys, VK_NUMLOCK)) flags |= EVENTFLAG_NUM_LOCK_ON;
  if (isToggled(keys, VK_CAPITAL)) flags |= EVENTFLAG_CAPS_LOCK_ON;
  return flags;
}

// Left wins when both sides are held. With neither held, as in a snapshot taken once the key is
// up, no side is reported.
uint32_t SideFlag(const KeyState& keys, int left, int right) {
  if (isKeyPressed(keys, left)) return EVENTFLAG_IS_LEFT;
  if (isKeyPressed(keys, right)) return EVENTFLAG_IS_RIGHT;
  return 0;
}

// At most one flag, by the key; applied to character codes as well as virtual keys.
uint32_t KeyLocationFlag(WPARAM virtualKey, LPARAM lParam, const KeyState& keys) {
  const bool extended = (lParam >> 24) & 1;
  switch (virtualKey) {
    case VK_RETURN:
      return extended ? EVENTFLAG_IS_KEY_PAD : 0;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP:
    case VK_RIGHT: case VK_DOWN: case VK_INSERT: case VK_DELETE:
      // The reverse of Enter: the dedicated navigation keys are the extended ones. VK_UP with
      // lParam 0x01480001 gets no flag, while 0x00480001 gets the keypad flag.
      return extended ? 0 : EVENTFLAG_IS_KEY_PAD;
    case VK_CLEAR: case VK_MULTIPLY: case VK_ADD: case VK_SUBTRACT: case VK_DECIMAL:
    case VK_DIVIDE: case VK_NUMLOCK:
      return EVENTFLAG_IS_KEY_PAD;
    case VK_SHIFT:
      return SideFlag(keys, VK_LSHIFT, VK_RSHIFT);
    case VK_CONTROL:
      return SideFlag(keys, VK_LCONTROL, VK_RCONTROL);
    case VK_MENU:
      return SideFlag(keys, VK_LMENU, VK_RMENU);
    case VK_LWIN:
      return EVENTFLAG_IS_LEFT;
    case VK_RWIN:
      return EVENTFLAG_IS_RIGHT;
    default:
      return virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9 ? EVENTFLAG_IS_KEY_PAD : 0;
  }
}

}  // namespace

KeyState KeyState::read() {
  KeyState keys;
  // states[i] belongs to kKeys[i]; get and hold rely on this pairing.
  for (size_t i = 0; i < kKeys.size(); ++i) keys.states[i] = GetKeyState(kKeys[i]);
  return keys;
}

SHORT KeyState::get(int virtualKey) const {
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i] == virtualKey) return states[i];
  }
  // A key outside the table reads as neither held nor toggled.
  return 0;
}

void KeyState::hold(int virtualKey) {
  for (size_t i = 0; i < kKeys.size(); ++i) {
    // Only the held bit is added, so a toggle survives: 0x0001 becomes 0x8001. Holding VK_LSHIFT
    // doesn't hold VK_SHIFT; a caller that needs both marks both.
    if (kKeys[i] == virtualKey) states[i] = static_cast<SHORT>(states[i] | 0x8000);
  }
}

bool isKeyPressed(const KeyState& keys, int virtualKey) { return (keys.get(virtualKey) & 0x8000) != 0; }

uint32_t mouseEventFlags(WPARAM wParam, const KeyState& keys) {
  uint32_t flags = LockFlags(keys);
  if (wParam & MK_SHIFT) flags |= EVENTFLAG_SHIFT_DOWN;
  if (wParam & MK_CONTROL) flags |= EVENTFLAG_CONTROL_DOWN;
  // Mouse messages have no bit for Alt in wParam, so it comes from the snapshot.
  if (isKeyPressed(keys, VK_MENU)) flags |= EVENTFLAG_ALT_DOWN;
  if (wParam & MK_LBUTTON) flags |= EVENTFLAG_LEFT_MOUSE_BUTTON;
  if (wParam & MK_MBUTTON) flags |= EVENTFLAG_MIDDLE_MOUSE_BUTTON;
  if (wParam & MK_RBUTTON) flags |= EVENTFLAG_RIGHT_MOUSE_BUTTON;
  return flags;
}

// A key message's wParam is the key itself, so the modifiers all come from the snapshot. Shift
// with the keypad's Enter (lParam 0x011C0001) gives the shift and keypad flags together.
uint32_t keyEventFlags(WPARAM virtualKey, LPARAM lParam, const KeyState& keys) {
  uint32_t flags = LockFlags(keys);
  if (isKeyPressed(keys, VK_SHIFT)) flags |= EVENTFLAG_SHIFT_DOWN;
  if (isKeyPressed(keys, VK_CONTROL)) flags |= EVENTFLAG_CONTROL_DOWN;
  if (isKeyPressed(keys, VK_MENU)) flags |= EVENTFLAG_ALT_DOWN;
  return flags | KeyLocationFlag(virtualKey, lParam, keys);
}

}  // namespace Nembra
