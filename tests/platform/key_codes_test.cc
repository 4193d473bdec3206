/*
 * Table checks of the conversions that turn an X11 key event into what a Win32 window procedure
 * receives. A keycode becomes a scan code, which is packed into a key message's lParam; keysyms
 * become virtual keys and characters, and a character is split into UTF-16 units. All take plain
 * values, so no display is needed. Zero, or an empty string, stands for input without an
 * equivalent.
 */
#include "key_codes.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace Nembra::platform {
namespace {

// The base keysym names the key whatever Shift makes of it, so 7 with an effective ampersand stays
// '7'.
TEST(VirtualKeyFromKeysym, FollowsTheKeyNotTheCharacter) {
  struct Case {
    uint32_t base, effective;
    int vk;
  } cases[] = {
      {XK_a, XK_a, 'A'},          {XK_a, XK_A, 'A'},            {XK_7, XK_ampersand, '7'},
      {XK_Return, XK_Return, VK_RETURN}, {XK_BackSpace, XK_BackSpace, VK_BACK},
      {XK_Left, XK_Left, VK_LEFT}, {XK_Delete, XK_Delete, VK_DELETE},
      {XK_Shift_L, XK_Shift_L, VK_SHIFT}, {XK_Shift_R, XK_Shift_R, VK_SHIFT},
      {XK_Control_R, XK_Control_R, VK_CONTROL}, {XK_Alt_L, XK_Alt_L, VK_MENU},
      {XK_Super_L, XK_Super_L, VK_LWIN}, {XK_F1, XK_F1, VK_F1}, {XK_F10, XK_F10, VK_F10},
      {XK_minus, XK_underscore, VK_OEM_MINUS}, {XK_slash, XK_question, VK_OEM_2},
      {XK_space, XK_space, VK_SPACE},
      // The keypad follows Num Lock: its effective keysym decides.
      {XK_KP_Home, XK_KP_7, VK_NUMPAD0 + 7}, {XK_KP_Home, XK_KP_Home, VK_HOME},
      {XK_KP_Enter, XK_KP_Enter, VK_RETURN}, {XK_KP_Divide, XK_KP_Divide, VK_DIVIDE},
      {XK_KP_Begin, XK_KP_Begin, VK_CLEAR}, {XK_KP_Delete, XK_KP_Decimal, VK_DECIMAL},
      {XK_odiaeresis, XK_odiaeresis, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyFromKeysym(c.base, c.effective), c.vk) << std::hex << c.base << " " << c.effective;
  }
}

TEST(ScanCodeFromKeycode, MarksTheKeysWindowsCallsExtended) {
  struct Case {
    unsigned evdev;
    int code;
    bool extended;
  } cases[] = {
      {1, 0x01, false},    // Escape
      {30, 0x1E, false},   // A
      {28, 0x1C, false},   // main Enter
      {96, 0x1C, true},    // keypad Enter
      {29, 0x1D, false},   // left Ctrl
      {97, 0x1D, true},    // right Ctrl
      {56, 0x38, false},   // left Alt
      {100, 0x38, true},   // right Alt
      {103, 0x48, true},   // Up, the arrow block
      {72, 0x48, false},   // keypad 8 / Up
      {111, 0x53, true},   // Delete
      {83, 0x53, false},   // keypad Delete
      {98, 0x35, true},    // keypad Divide
      {69, 0x45, true},    // Num Lock
      {125, 0x5B, true},   // left Windows key
      {88, 0x58, false},   // F12
  };
  for (const Case& c : cases) {
    // X keycodes are evdev codes plus 8: keypad Enter, 96, goes in as 104.
    const ScanCode scan = scanCodeFromKeycode(c.evdev + 8);
    EXPECT_EQ(scan.code, c.code) << c.evdev;
    EXPECT_EQ(scan.extended, c.extended) << c.evdev;
  }
  // A keycode below 8 has no evdev code, and an unsigned subtraction of 8 would wrap round, so the
  // answer must be 0.
  EXPECT_EQ(scanCodeFromKeycode(3).code, 0);
}

// The repeat count is the low word and the scan code bits 16 to 23; extended is bit 24, Alt bit
// 29, was-down bit 30 and release bit 31. So 0xC1480001 is 0xC0000000 + 0x01000000 + 0x00480000 +
// 1.
TEST(KeyMessageLParam, EncodesRepeatScanExtendedContextAndTransition) {
  struct Case {
    ScanCode scan;
    bool alt, wasDown, up;
    uint32_t lParam;
  } cases[] = {
      {{0x1E, false}, false, false, false, 0x001E0001},
      {{0x1E, false}, false, true, false, 0x401E0001},   // auto-repeat
      {{0x1E, false}, false, true, true, 0xC01E0001},    // release
      {{0x1C, true}, false, false, false, 0x011C0001},   // keypad Enter
      {{0x21, false}, true, false, false, 0x20210001},   // Alt+F
      {{0x48, true}, false, true, true, 0xC1480001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(keyMessageLParam(c.scan, c.alt, c.wasDown, c.up)), c.lParam) << std::hex << c.lParam;
  }
}

// With Control a letter of either case gives its place in the alphabet, Z being 0x1A, while a
// digit gives nothing. Keysyms from 0x1000000 up carry a code point in the remainder.
TEST(CharacterFromKeysym, TypesWhatWindowsTypes) {
  struct Case {
    uint32_t keysym;
    bool control;
    uint32_t character;
  } cases[] = {
      {XK_a, false, 'a'},     {XK_A, false, 'A'},          {XK_odiaeresis, false, 0xF6},
      {XK_comma, false, ','}, {XK_space, false, ' '},      {XK_Return, false, 0x0D},
      {XK_KP_Enter, false, 0x0D}, {XK_BackSpace, false, 0x08}, {XK_Tab, false, 0x09},
      {XK_Escape, false, 0x1B}, {XK_Delete, false, 0},     {XK_Left, false, 0},
      {XK_Shift_L, false, 0}, {XK_a, true, 0x01},          {XK_Z, true, 0x1A},
      {XK_bracketleft, true, 0x1B}, {XK_1, true, 0},       {XK_EuroSign, false, 0x20AC},
      {0x1000000 + 0x1F600, false, 0x1F600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(characterFromKeysym(c.keysym, c.control), c.character) << std::hex << c.keysym;
  }
}

// 0x1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, make 0xD83D and the lower ten, 0x200,
// make 0xDE00.
TEST(Utf16CodeUnits, SplitsAstralCharactersIntoSurrogates) {
  EXPECT_EQ(utf16CodeUnits('a'), u"a");
  EXPECT_EQ(utf16CodeUnits(0xF6), u"\u00F6");
  EXPECT_EQ(utf16CodeUnits(0x1F600), std::u16string({0xD83D, 0xDE00}));
  EXPECT_EQ(utf16CodeUnits(0), u"");
  EXPECT_EQ(utf16CodeUnits(0xD800), u"");
  EXPECT_EQ(utf16CodeUnits(0x110000), u"");
}

}  // namespace
}  // namespace Nembra::platform
