// CEF event flags from Win32 message values and the key state.
#ifndef NEMBRA_INPUT_EVENT_FLAGS_H_
#define NEMBRA_INPUT_EVENT_FLAGS_H_

#include <array>
#include <cstdint>

#include "windows.h"

namespace Nembra {

// GetKeyState of the keys the flags need, read when the message arrives on the window's
// thread: on this platform the UI thread's key state would be stale by the time a task runs.
class KeyState {
 public:
  static KeyState read();
  SHORT get(int virtualKey) const;
  // Marks one of the keys held down, for input that comes with its modifiers instead of a
  // key table.
  void hold(int virtualKey);

 private:
  static constexpr std::array<int, 11> kKeys = {VK_SHIFT,    VK_CONTROL,  VK_MENU,     VK_LSHIFT,
                                                VK_RSHIFT,   VK_LCONTROL, VK_RCONTROL, VK_LMENU,
                                                VK_RMENU,    VK_NUMLOCK,  VK_CAPITAL};
  std::array<SHORT, kKeys.size()> states{};
};

// The high-order bit of the key's state: held down.
bool isKeyPressed(const KeyState& keys, int virtualKey);
uint32_t mouseEventFlags(WPARAM wParam, const KeyState& keys);
uint32_t keyEventFlags(WPARAM virtualKey, LPARAM lParam, const KeyState& keys);

}  // namespace Nembra

#endif  // NEMBRA_INPUT_EVENT_FLAGS_H_
