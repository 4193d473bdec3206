// Windows key events to WPE's: the scan code of the lParam back to the key's hardware code, and
// the keys that type no text to their keysyms.
#include "wpe/view_key_codes.h"

#include <gtest/gtest.h>
#include <wpe/wpe.h>

#include "include/internal/cef_types.h"
#include "scan_codes.h"
#include "windows.h"

namespace Nembra::engine {
namespace {

constexpr uint32_t kEvdevOffset = 8;

int keyLParam(platform::ScanCode scan, bool up) {
  uint32_t value = 1 | static_cast<uint32_t>(scan.code) << 16 | (scan.extended ? 1u << 24 : 0);
  if (up) value |= 0xC0000000u;
  return static_cast<int>(value);
}

TEST(HardwareKeyCode, EveryScanCodeOfTheTableComesBackAsItsKey) {
  int keys = 0;
  for (unsigned evdev = 1; evdev < 256; ++evdev) {
    const platform::ScanCode scan = platform::scanCodeFromEvdev(evdev);
    if (scan.code == 0) continue;
    ++keys;
    for (bool up : {false, true}) EXPECT_EQ(hardwareKeyCode(keyLParam(scan, up)), evdev + kEvdevOffset) << evdev;
  }
  EXPECT_GT(keys, 100) << "the table lost keys";
}

TEST(HardwareKeyCode, ExtendedFlagTellsApartKeysOfOneScanCode) {
  const struct {
    platform::ScanCode scan;
    unsigned evdev;
  } cases[] = {
      {{0x45, false}, 119},  // Pause
      {{0x45, true}, 69},    // Num Lock
      {{0x1D, false}, 29},   // left Ctrl
      {{0x1D, true}, 97},    // right Ctrl
      {{0x1C, true}, 96},    // keypad Enter
      {{0x48, false}, 72},   // keypad 8
      {{0x48, true}, 103},   // Up
      {{0x10, true}, 0x10},  // no such extended key: read as its code
  };
  for (const auto& c : cases)
    EXPECT_EQ(hardwareKeyCode(keyLParam(c.scan, false)), c.evdev + kEvdevOffset) << std::hex << c.scan.code;
}

TEST(KeysymForControlKey, FollowsTheKeypadAndSideFlags) {
  const struct {
    int virtualKey;
    uint32_t flags;
    uint32_t keysym;
  } cases[] = {
      {VK_BACK, 0, WPE_KEY_BackSpace},
      {VK_RETURN, 0, WPE_KEY_Return},
      {VK_RETURN, EVENTFLAG_IS_KEY_PAD, WPE_KEY_KP_Enter},
      {VK_HOME, EVENTFLAG_IS_KEY_PAD, WPE_KEY_KP_Home},
      {VK_DELETE, 0, WPE_KEY_Delete},
      {VK_SHIFT, 0, WPE_KEY_Shift_L},
      {VK_SHIFT, EVENTFLAG_IS_RIGHT, WPE_KEY_Shift_R},
      {VK_MENU, EVENTFLAG_IS_RIGHT, WPE_KEY_Alt_R},
      {VK_F1, 0, WPE_KEY_F1},
      {VK_F24, 0, WPE_KEY_F24},
      {'A', 0, 0},  // a text key: its text comes as a character
  };
  for (const auto& c : cases) EXPECT_EQ(keysymForControlKey(c.virtualKey, c.flags), c.keysym) << std::hex << c.virtualKey;
}

TEST(KeysymForShortcutKey, GivesTheUnshiftedKeysymOfTheUsLayout) {
  const struct {
    int virtualKey;
    uint32_t keysym;
  } cases[] = {
      {'C', WPE_KEY_c}, {'7', WPE_KEY_7}, {VK_SPACE, WPE_KEY_space}, {VK_OEM_MINUS, WPE_KEY_minus},
      {VK_OEM_7, WPE_KEY_apostrophe}, {VK_F1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(keysymForShortcutKey(c.virtualKey), c.keysym) << std::hex << c.virtualKey;
}

}  // namespace
}  // namespace Nembra::engine
