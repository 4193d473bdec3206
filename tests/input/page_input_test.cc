// Input the application sends in page coordinates: Java's values in, CEF input calls out,
// counted and flagged as the window hook does it.
#include "input/page_input.h"

#include "tests/input/hook_fixture.h"

namespace {

using Nembra::PageInput;

// java.awt.event values.
constexpr int SHIFT = 1 << 6, CTRL = 1 << 7, ALT = 1 << 9, BUTTON1 = 1 << 10, BUTTON3 = 1 << 12, ALT_GRAPH = 1 << 13;
// The key locations of java.awt.event.KeyEvent, which tell apart keys that share one code, such as
// the two Enter keys.
constexpr int STANDARD = 1, LEFT = 2, RIGHT = 3, NUMPAD = 4;
// Java's key codes, to be kept apart from the Windows VK_ macros that are also visible here. Some
// agree, as 65 for A does, but Enter is 10 against 13, Delete is 127 against 0x2E, and 91 is the
// open bracket in Java but the left Windows key in Windows.
constexpr int VK_ENTER_J = 10, VK_SHIFT_J = 16, VK_CONTROL_J = 17, VK_HOME_J = 36, VK_LEFT_J = 37, VK_A_J = 65,
              VK_F_J = 70, VK_OPEN_BRACKET_J = 91, VK_DELETE_J = 127, VK_KP_LEFT_J = 226, VK_DEAD_GRAVE_J = 128;

// A tab of its own, without a window: the page input is all the input it gets.
class PageInputTest : public HookTest {
 protected:
  void SetUp() override {
    // The base goes first because it starts the UI thread on which giveBrowser announces the
    // browser.
    HookTest::SetUp();
    pageTab = new TestTab;
    pageBrowser = giveBrowser(pageTab);
    input = std::make_unique<PageInput>(*pageTab);
  }
  void TearDown() override {
    // Tasks already posted by the page input run while it and its tab still exist. The input then
    // goes before the tab it was built on, and the base comes last because it stops the UI thread.
    drainUiThread();
    input.reset();
    pageTab = nullptr;
    pageBrowser = nullptr;
    HookTest::TearDown();
  }
  std::vector<std::string> calls() {
    // The input calls are not waited for one by one as send() does, so the log is read only after
    // the UI thread has caught up.
    drainUiThread();
    return pageBrowser->calls();
  }

  CefRefPtr<TestTab> pageTab;
  CefRefPtr<RecordingBrowser> pageBrowser;
  std::unique_ptr<PageInput> input;
};

TEST_F(PageInputTest, ClicksAreCountedAsTheHookCountsThem) {
  for (int i = 0; i < 3; ++i) {
    input->button(10, 10, 1, true, BUTTON1);
    input->button(10, 10, 1, false, 0);
  }
  // The point is only 1 away from the left clicks, well within the distance of 2, so it is the
  // change of button that brings the count back to 1.
  input->button(11, 9, 3, true, BUTTON3);  // another button starts again
  input->button(11, 9, 3, false, 0);
  // A drag beyond half the double-click rectangle resets: its release reports 0.
  input->button(40, 40, 1, true, BUTTON1);
  // One pixel from the press keeps the sequence; the next move, 20 away, breaks it.
  input->move(41, 41, BUTTON1);
  input->move(60, 40, BUTTON1);
  input->button(60, 40, 1, false, 0);
  // Has no line in the expected list: a button number outside Java's 1 to 3 is dropped without a
  // call.
  input->button(7, 7, 4, true, 0);  // no such button
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "click L down 1 (10,10) f=0x10", "click L up 1 (10,10) f=0x0",
                         "click L down 2 (10,10) f=0x10", "click L up 2 (10,10) f=0x0",
                         "click L down 3 (10,10) f=0x10", "click L up 3 (10,10) f=0x0",
                         "click R down 1 (11,9) f=0x40", "click R up 1 (11,9) f=0x0",
                         "click L down 1 (40,40) f=0x10", "move (41,41) f=0x10", "move (60,40) f=0x10",
                         "click L up 0 (60,40) f=0x0"}));
}

// The leave is tested at (0, 0), as the window's leave message: far from a click it resets.
TEST_F(PageInputTest, LeaveWheelAndFocus) {
  input->button(50, 50, 1, true, BUTTON1);
  input->button(50, 50, 1, false, 0);
  // Unlike the hook's leave, this one does not look up the cursor: it is logged at (0,0). The
  // press after it is at the same point as the click before, yet counts 1.
  input->leave();
  input->button(50, 50, 1, true, BUTTON1);
  // The deltas are passed on as given, x before y. Shift adds its flag (0x2 + control's 0x4 = 0x6)
  // but does not turn the scroll sideways as it does for a window's wheel message.
  input->wheel(5, 6, 0, -240, SHIFT | CTRL);
  input->wheel(5, 6, 120, 0, 0);
  input->focus(false);
  input->focus(true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"click L down 1 (50,50) f=0x10", "click L up 1 (50,50) f=0x0",
                                               "leave (0,0) f=0x0", "click L down 1 (50,50) f=0x10",
                                               "wheel (5,6) 0,-240 f=0x6", "wheel (5,6) 120,0 f=0x0", "focus out",
                                               "focus in"}));
}

struct JavaKeyCase {
  const char* name;
  int keyCode, location;
  bool pressed;
  int modifiers;
  std::string call;  // empty: nothing is sent
};

class JavaKeys : public PageInputTest, public ::testing::WithParamInterface<JavaKeyCase> {};

TEST_P(JavaKeys, BecomeTheKeysWindowsWouldSend) {
  const JavaKeyCase& c = GetParam();
  input->key(c.keyCode, c.location, c.pressed, c.modifiers);
  // An empty expectation stands for an empty log, not for a log with one empty line.
  EXPECT_EQ(calls(), c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
}

// The native value is built like a key message's lParam: repeat count 1, the scan code from bit
// 16, 0x01000000 for an extended key. A release adds 0xC0000000, so A goes from 0x1e0001 to
// 0xc01e0001. Alt makes a system key (sys=1), while AltGraph counts as control plus alt (0x4 + 0x8
// = 0xc) and stays an ordinary key. RightControlUp passes no modifiers, so only the right-side
// flag 0x800 is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, JavaKeys,
    ::testing::Values(
        JavaKeyCase{"Letter", VK_A_J, STANDARD, true, 0, "key t=0 vk=0x41 native=0x1e0001 sys=0 ch=0,0 edit=0 f=0x0"},
        JavaKeyCase{"LetterUp", VK_A_J, STANDARD, false, 0,
                    "key t=2 vk=0x41 native=0xc01e0001 sys=0 ch=0,0 edit=0 f=0x0"},
        JavaKeyCase{"CtrlA", VK_A_J, STANDARD, true, CTRL, "key t=0 vk=0x41 native=0x1e0001 sys=0 ch=0,0 edit=0 f=0x4"},
        JavaKeyCase{"AltFIsASystemKey", VK_F_J, STANDARD, true, ALT,
                    "key t=0 vk=0x46 native=0x210001 sys=1 ch=0,0 edit=0 f=0x8"},
        JavaKeyCase{"AltGraphIsNot", VK_F_J, STANDARD, true, ALT_GRAPH,
                    "key t=0 vk=0x46 native=0x210001 sys=0 ch=0,0 edit=0 f=0xc"},
        JavaKeyCase{"ShiftHome", VK_HOME_J, STANDARD, true, SHIFT,
                    "key t=0 vk=0x24 native=0x1470001 sys=0 ch=0,0 edit=0 f=0x2"},
        // Java's codes that differ from Windows' virtual keys.
        JavaKeyCase{"Enter", VK_ENTER_J, STANDARD, true, 0, "key t=0 vk=0xd native=0x1c0001 sys=0 ch=0,0 edit=0 f=0x0"},
        JavaKeyCase{"KeypadEnter", VK_ENTER_J, NUMPAD, true, 0,
                    "key t=0 vk=0xd native=0x11c0001 sys=0 ch=0,0 edit=0 f=0x200"},
        JavaKeyCase{"Delete", VK_DELETE_J, STANDARD, true, 0,
                    "key t=0 vk=0x2e native=0x1530001 sys=0 ch=0,0 edit=0 f=0x0"},
        JavaKeyCase{"OpenBracketIsNotTheWindowsKey", VK_OPEN_BRACKET_J, STANDARD, true, 0,
                    "key t=0 vk=0xdb native=0x1a0001 sys=0 ch=0,0 edit=0 f=0x0"},
        JavaKeyCase{"ArrowKey", VK_LEFT_J, STANDARD, true, 0,
                    "key t=0 vk=0x25 native=0x14b0001 sys=0 ch=0,0 edit=0 f=0x0"},
        JavaKeyCase{"KeypadArrow", VK_KP_LEFT_J, NUMPAD, true, 0,
                    "key t=0 vk=0x25 native=0x4b0001 sys=0 ch=0,0 edit=0 f=0x200"},
        JavaKeyCase{"LeftShift", VK_SHIFT_J, LEFT, true, SHIFT,
                    "key t=0 vk=0x10 native=0x2a0001 sys=0 ch=0,0 edit=0 f=0x402"},
        JavaKeyCase{"RightControlUp", VK_CONTROL_J, RIGHT, false, 0,
                    "key t=2 vk=0x11 native=0xc11d0001 sys=0 ch=0,0 edit=0 f=0x800"},
        JavaKeyCase{"DeadKeyHasNoWindowsKey", VK_DEAD_GRAVE_J, STANDARD, true, 0, ""}),
    [](const ::testing::TestParamInfo<JavaKeyCase>& info) { return std::string(info.param.name); });

// Each character is one character event per UTF-16 unit, then its key's release; a lone
// surrogate would pair with the next text's, so it is dropped.
TEST_F(PageInputTest, TextIsTypedCharacterByCharacterWithPairsWhole) {
  // The literal is split before the b because a hex escape takes every hex digit that follows, and
  // b is one. U+1F600 becomes the units D83D and DE00; D800 and DC00 have no partner and vanish.
  input->type(u"a\U0001F600\xD800" u"b\xDC00");
  // The release has no key code and comes once per character, so the pair's two units share one.
  // Typed text carries no keypad flag either, though 'a' has the value of VK_NUMPAD1.
  const std::string up = "key t=2 vk=0x0 native=0x0 sys=0 ch=0,0 edit=0 f=0x0";
  EXPECT_EQ(calls(), (std::vector<std::string>{"key t=3 vk=0x61 native=0x0 sys=0 ch=0,0 edit=0 f=0x0", up,
                                               "key t=3 vk=0xd83d native=0x0 sys=0 ch=0,0 edit=0 f=0x0",
                                               "key t=3 vk=0xde00 native=0x0 sys=0 ch=0,0 edit=0 f=0x0", up,
                                               "key t=3 vk=0x62 native=0x0 sys=0 ch=0,0 edit=0 f=0x0", up}));
  input->type(u"\xDBFF");
  // The log accumulates over the test: the seven lines from the first text are still there, and
  // the lone surrogate added none.
  EXPECT_EQ(calls().size(), 7u);
}

TEST_F(PageInputTest, InputBeforeTheBrowserExistsIsDropped) {
  CefRefPtr<TestTab> early = new TestTab;
  PageInput earlyInput(*early);
  earlyInput.button(1, 1, 1, true, BUTTON1);
  earlyInput.type(u"x");
  // Lets the two calls above run their course while the tab still has no browser.
  drainUiThread();
  CefRefPtr<RecordingBrowser> late = giveBrowser(early);
  earlyInput.focus(true);
  drainUiThread();
  // The whole log is compared, which shows that the early input was not kept and replayed, and
  // that the same PageInput works once its tab has a browser.
  EXPECT_EQ(late->calls(), std::vector<std::string>{"focus in"});
}

}  // namespace
