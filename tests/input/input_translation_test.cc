// Messages in, CEF input calls out: the translation tables of the hook.
#include "tests/input/hook_fixture.h"

namespace {

struct Step {
  UINT message;
  WPARAM wParam;
  int x, y;
  LONG time;
};

struct ClickCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> calls;
};

// HookTest is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ClickSequence : public HookTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSequence, GivesTheClickCounts) {
  for (const Step& step : GetParam().steps) {
    // The time is set before the message goes out, because the click count is judged by the
    // message's time and not by how fast the test runs.
    fakewin::setMessageTime(step.time);
    send(step.message, step.wParam, step.message == WM_MOUSELEAVE ? 0 : Point(step.x, step.y));
  }
  std::vector<std::string> clicks;
  for (const std::string& call : browser->calls()) {
    // Moves are left out here, so a case may contain a drag without listing its move lines. A
    // leave stays in, as it shows where the sequence was broken.
    if (call.rfind("click", 0) == 0 || call.rfind("leave", 0) == 0) clicks.push_back(call);
  }
  EXPECT_EQ(clicks, GetParam().calls);
}

// The button state that a press message carries; it appears as 0x10 in the flags. Releases pass 0,
// since the button is no longer down by then.
constexpr WPARAM L = MK_LBUTTON;

// Distance is measured from the sequence's first press: (13,10) is only 1 and 2 away from the
// previous press at (12,8), but 3 from (10,10), so it counts 1. The next press at (10,10) is then
// 3 from (13,10) and counts 1 again. For time, 1000 to 1500 is a gap of 500 and continues the
// sequence, while 1500 to 2001 is 501 and ends it. In the drag, the move to (11,11) is within 2
// and harmless; the one to (30,10) sets the count to 0, which the release reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickSequence,
    ::testing::Values(
        ClickCase{"DoubleAndTriple",
                  {{WM_LBUTTONDOWN, L, 10, 10, 1000}, {WM_LBUTTONUP, 0, 10, 10, 1050},
                   {WM_LBUTTONDOWN, L, 10, 10, 1200}, {WM_LBUTTONUP, 0, 10, 10, 1250},
                   {WM_LBUTTONDOWN, L, 10, 10, 1400}, {WM_LBUTTONUP, 0, 10, 10, 1450}},
                  {"click L down 1 (10,10) f=0x10", "click L up 1 (10,10) f=0x0", "click L down 2 (10,10) f=0x10",
                   "click L up 2 (10,10) f=0x0", "click L down 3 (10,10) f=0x10", "click L up 3 (10,10) f=0x0"}},
        ClickCase{"OtherButtonStartsAgain",
                  {{WM_LBUTTONDOWN, L, 10, 10, 1000}, {WM_LBUTTONUP, 0, 10, 10, 1010},
                   {WM_RBUTTONDOWN, MK_RBUTTON, 10, 10, 1100}, {WM_RBUTTONUP, 0, 10, 10, 1110}},
                  {"click L down 1 (10,10) f=0x10", "click L up 1 (10,10) f=0x0", "click R down 1 (10,10) f=0x40",
                   "click R up 1 (10,10) f=0x0"}},
        // Half of SM_CXDOUBLECLK (4) is 2: a distance of 2 keeps the sequence, 3 breaks it,
        // and the breaking press becomes the sequence's point.
        ClickCase{"DistanceFromTheFirstPress",
                  {{WM_LBUTTONDOWN, L, 10, 10, 1000}, {WM_LBUTTONDOWN, L, 12, 8, 1100},
                   {WM_LBUTTONDOWN, L, 13, 10, 1200}, {WM_LBUTTONDOWN, L, 10, 10, 1300},
                   {WM_LBUTTONDOWN, L, 10, 10, 1400}},
                  {"click L down 1 (10,10) f=0x10", "click L down 2 (12,8) f=0x10", "click L down 1 (13,10) f=0x10",
                   "click L down 1 (10,10) f=0x10", "click L down 2 (10,10) f=0x10"}},
        ClickCase{"PauseOfTheDoubleClickTimeKeepsLongerBreaks",
                  {{WM_LBUTTONDOWN, L, 10, 10, 1000}, {WM_LBUTTONDOWN, L, 10, 10, 1500},
                   {WM_LBUTTONDOWN, L, 10, 10, 2001}},
                  {"click L down 1 (10,10) f=0x10", "click L down 2 (10,10) f=0x10", "click L down 1 (10,10) f=0x10"}},
        ClickCase{"DragResetsAndTheReleaseReportsZero",
                  {{WM_LBUTTONDOWN, L, 10, 10, 1000}, {WM_MOUSEMOVE, L, 11, 11, 1010},
                   {WM_MOUSEMOVE, L, 30, 10, 1020}, {WM_LBUTTONUP, 0, 30, 10, 1030}},
                  {"click L down 1 (10,10) f=0x10", "click L up 0 (30,10) f=0x0"}},
        // The leave is tested at (0, 0), far from a click at (50, 50): the sequence resets. The
        // leave event itself goes to the cursor's client point (screen 0,0 here).
        ClickCase{"LeaveResets",
                  {{WM_LBUTTONDOWN, L, 50, 50, 1000}, {WM_LBUTTONUP, 0, 50, 50, 1010}, {WM_MOUSELEAVE, 0, 0, 0, 1020},
                   {WM_LBUTTONDOWN, L, 50, 50, 1030}},
                  {"click L down 1 (50,50) f=0x10", "click L up 1 (50,50) f=0x0", "leave (-100,-200) f=0x0",
                   "click L down 1 (50,50) f=0x10"}},
        // A CS_DBLCLKS window: the second press comes as WM_LBUTTONDBLCLK, which the page never sees.
        ClickCase{"DoubleClickMessageIsNotForwarded",
                  {{WM_LBUTTONDOWN, L, 10, 10, 1000}, {WM_LBUTTONUP, 0, 10, 10, 1010},
                   {WM_LBUTTONDBLCLK, L, 10, 10, 1100}, {WM_LBUTTONUP, 0, 10, 10, 1110},
                   {WM_RBUTTONDBLCLK, MK_RBUTTON, 10, 10, 1200}, {WM_MBUTTONDBLCLK, MK_MBUTTON, 10, 10, 1300}},
                  {"click L down 1 (10,10) f=0x10", "click L up 1 (10,10) f=0x0", "click L up 1 (10,10) f=0x0"}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(HookTest, PressTakesCaptureAndFocusAndReleaseGivesCaptureBack) {
  send(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
  EXPECT_EQ(GetCapture(), window);
  EXPECT_EQ(fakewin::focus(), window);
  send(WM_LBUTTONUP, 0, Point(5, 5));
  EXPECT_EQ(GetCapture(), nullptr);
  // Capture held by someone else stays theirs.
  const HWND other = reinterpret_cast<HWND>(uintptr_t{0x777});
  // Takes capture directly through the fake, as another window would. The handle need not be in
  // the window table, since capture is recorded without a lookup.
  SetCapture(other);
  send(WM_LBUTTONUP, 0, Point(5, 5));
  EXPECT_EQ(GetCapture(), other);
}

// The first move asks for leave tracking, the second does not ask again, and the leave ends the
// request, so the move after it asks once more: two records for three moves. The x of -3 also
// checks that the coordinates are read back as signed 16-bit values, not as 65533.
TEST_F(HookTest, MovesRequestLeaveTrackingOncePerLeave) {
  send(WM_MOUSEMOVE, 0, Point(-3, 7));
  send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, Point(4, 5));
  // Must come before the leave, whose message carries no position. Screen (140, 195) less the
  // origin (100, 200) gives the (40,-5) expected in the log.
  fakewin::setCursor(POINT{kOriginX + 40, kOriginY - 5});
  send(WM_MOUSELEAVE, 0, 0);
  send(WM_MOUSEMOVE, 0, Point(1, 1));
  const auto tracks = fakewin::tracks();
  ASSERT_EQ(tracks.size(), 2u);
  // The structure's size in a 64-bit build: two DWORDs, an 8-byte handle, another DWORD and 4
  // bytes of padding.
  EXPECT_EQ(tracks[0].cbSize, 24u);
  EXPECT_EQ(tracks[0].dwFlags, DWORD{TME_LEAVE});
  EXPECT_EQ(tracks[0].hwndTrack, window);
  EXPECT_EQ(browser->calls(), (std::vector<std::string>{"move (-3,7) f=0x0", "move (4,5) f=0x12", "leave (40,-5) f=0x0",
                                                         "move (1,1) f=0x0"}));
}

struct WheelCase {
  const char* name;
  UINT message;
  int delta;
  // overWindow picks what WindowFromPoint will answer: the hooked window or an unrelated handle.
  // The message is sent to the hooked window in both cases.
  bool shift, overWindow;
  std::vector<std::string> calls;
};

class Wheel : public HookTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, ScrollsOnlyOverTheWindow) {
  const WheelCase& c = GetParam();
  // Shift is set both as a key state and as MK_SHIFT in wParam, so the two sources agree as they
  // would for a real message.
  fakewin::setKey(VK_SHIFT, c.shift);
  fakewin::setWindowAtPoint(c.overWindow ? window : reinterpret_cast<HWND>(uintptr_t{0x999}));
  // The signed delta sits in the high word. Going through uint16_t keeps the sign bits of a
  // negative delta inside that word: -240 becomes 0xFF10, so wParam is 0xFF100000. With shift, 120
  // gives 0x00780004.
  const WPARAM wParam = static_cast<WPARAM>(static_cast<uint16_t>(c.delta)) << 16 | (c.shift ? MK_SHIFT : 0);
  // Wheel messages carry screen coordinates, unlike the other mouse messages, so the origin is
  // added here and the log shows (10,20) again.
  send(c.message, wParam, Point(kOriginX + 10, kOriginY + 20));
  EXPECT_EQ(browser->calls(), c.calls);
}

// The delta passes through with its sign unchanged. Shift moves it from the vertical to the
// horizontal value and still appears as 0x2 in the flags. An empty list means that nothing at all
// may reach the browser.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wheel,
    ::testing::Values(WheelCase{"Down", WM_MOUSEWHEEL, 120, false, true, {"wheel (10,20) 0,120 f=0x0"}},
                      WheelCase{"Up", WM_MOUSEWHEEL, -240, false, true, {"wheel (10,20) 0,-240 f=0x0"}},
                      WheelCase{"ShiftScrollsSideways", WM_MOUSEWHEEL, 120, true, true, {"wheel (10,20) 120,0 f=0x2"}},
                      WheelCase{"OverAnotherWindow", WM_MOUSEWHEEL, 120, false, false, {}},
                      WheelCase{"HorizontalWheelIsNotForwarded", WM_MOUSEHWHEEL, 120, false, true, {}}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST_F(HookTest, MouseFlagsComeFromWParamAltAndTheLocks) {
  // Alt has no MK_ bit in wParam, so its flag can come only from the key state.
  fakewin::setKey(VK_MENU, true);
  // The locks are set as toggled but not down, which stores 1. Their flags must therefore come
  // from bit 0, not from the sign bit that tells whether a key is held.
  fakewin::setKey(VK_NUMLOCK, false, true);
  fakewin::setKey(VK_CAPITAL, false, true);
  send(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL, Point(1, 2));
  // shift 0x2, control 0x4, alt 0x8, buttons 0x10|0x20|0x40, num lock 0x100, caps lock 0x1
  EXPECT_EQ(browser->calls(), std::vector<std::string>{"move (1,2) f=0x17f"});
}

struct KeyCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  // Kept as 32 bits so that values with bit 31 set, such as 0xE0210001, widen without sign
  // extension and print in the log just as written here.
  uint32_t lParam;
  std::vector<int> held;  // keys down while the message arrives
  std::string call;
};

class Keys : public HookTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, CarryTypeCodesAndFlags) {
  const KeyCase& c = GetParam();
  // The keys have to be down before the message is sent; the next test's SetUp clears them through
  // removeAll.
  for (int vk : c.held) fakewin::setKey(vk, true);
  send(c.message, c.wParam, static_cast<LPARAM>(c.lParam));
  EXPECT_EQ(browser->calls(), std::vector<std::string>{c.call});
}

// In lParam, bits 0-15 are the repeat count, 16-23 the scan code and 24 the extended-key bit. That
// bit tells the twins apart, in opposite ways: Enter is on the keypad when it is set (0x011C0001),
// an arrow when it is clear (0x004B0001). In the flags 0x200 is keypad, 0x400 left and 0x800
// right, so left shift gives 0x2 + 0x400 = 0x402. Left and right describe the key of the message
// itself: AltF holds VK_LMENU, yet gets only 0x8. The right Windows key gets 0x800 with no key
// held.
INSTANTIATE_TEST_SUITE_P(
    Cases, Keys,
    ::testing::Values(
        KeyCase{"AltF", WM_SYSKEYDOWN, 'F', 0x20210001, {VK_MENU, VK_LMENU},
                "key t=0 vk=0x46 native=0x20210001 sys=1 ch=0,0 edit=0 f=0x8"},
        // 'f' is 0x66, VK_NUMPAD6: the keypad flag again.
        KeyCase{"AltFCharacter", WM_SYSCHAR, 'f', 0x20210001, {VK_MENU},
                "key t=3 vk=0x66 native=0x20210001 sys=1 ch=0,0 edit=0 f=0x208"},
        KeyCase{"AltFUp", WM_SYSKEYUP, 'F', 0xE0210001, {VK_MENU},
                "key t=2 vk=0x46 native=0xe0210001 sys=1 ch=0,0 edit=0 f=0x8"},
        // 'a' is 0x61, the value of VK_NUMPAD1: a character message carries the keypad flag.
        KeyCase{"CharacterA", WM_CHAR, 'a', 0x001E0001, {}, "key t=3 vk=0x61 native=0x1e0001 sys=0 ch=0,0 edit=0 f=0x200"},
        KeyCase{"KeypadEnter", WM_KEYDOWN, VK_RETURN, 0x011C0001, {},
                "key t=0 vk=0xd native=0x11c0001 sys=0 ch=0,0 edit=0 f=0x200"},
        KeyCase{"MainEnter", WM_KEYDOWN, VK_RETURN, 0x001C0001, {}, "key t=0 vk=0xd native=0x1c0001 sys=0 ch=0,0 edit=0 f=0x0"},
        KeyCase{"KeypadArrow", WM_KEYDOWN, VK_LEFT, 0x004B0001, {}, "key t=0 vk=0x25 native=0x4b0001 sys=0 ch=0,0 edit=0 f=0x200"},
        KeyCase{"ArrowKey", WM_KEYDOWN, VK_LEFT, 0x014B0001, {}, "key t=0 vk=0x25 native=0x14b0001 sys=0 ch=0,0 edit=0 f=0x0"},
        KeyCase{"LeftShift", WM_KEYDOWN, VK_SHIFT, 0x002A0001, {VK_SHIFT, VK_LSHIFT},
                "key t=0 vk=0x10 native=0x2a0001 sys=0 ch=0,0 edit=0 f=0x402"},
        KeyCase{"RightControl", WM_KEYDOWN, VK_CONTROL, 0x011D0001, {VK_CONTROL, VK_RCONTROL},
                "key t=0 vk=0x11 native=0x11d0001 sys=0 ch=0,0 edit=0 f=0x804"},
        KeyCase{"RightWindowsKey", WM_KEYUP, VK_RWIN, 0xC15C0001, {},
                "key t=2 vk=0x5c native=0xc15c0001 sys=0 ch=0,0 edit=0 f=0x800"},
        KeyCase{"SeparatorGetsNothing", WM_KEYDOWN, VK_SEPARATOR, 0x00530001, {},
                "key t=0 vk=0x6c native=0x530001 sys=0 ch=0,0 edit=0 f=0x0"},
        KeyCase{"NumpadDigit", WM_KEYDOWN, VK_NUMPAD9, 0x00490001, {},
                "key t=0 vk=0x69 native=0x490001 sys=0 ch=0,0 edit=0 f=0x200"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(HookTest, MessagesOutsideTheTablePostNothing) {
  const UINT ignored[] = {WM_DEADCHAR, WM_SYSDEADCHAR, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK,
                          WM_MOUSEHWHEEL, 0x020B /* WM_XBUTTONDOWN */, 0x010F /* WM_IME_COMPOSITION */, 0x0001};
  // send() waits for the UI thread each time, so a call posted by mistake would be in the log
  // before the check below.
  for (UINT message : ignored) send(message, 0x61, Point(1, 1));
  EXPECT_TRUE(browser->calls().empty());
}

TEST_F(HookTest, FocusAndTheWindowsEnd) {
  send(WM_SETFOCUS, 0, 0);
  send(WM_KILLFOCUS, 0, 0);
  // The window's last message makes the hook close the browser by force, with no focus or click
  // line in between.
  send(WM_NCDESTROY, 0, 0);
  EXPECT_EQ(browser->calls(), (std::vector<std::string>{"focus in", "focus out", "close force"}));
  // Asserted rather than expected, because back() on an empty vector is undefined and the test
  // must stop here.
  ASSERT_FALSE(javaMessages().empty());
  EXPECT_EQ(javaMessages().back().message, UINT{WM_NCDESTROY}) << "the Java window still gets its last message";
}

}  // namespace
