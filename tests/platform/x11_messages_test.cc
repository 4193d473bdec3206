// The Win32 window calls over a real X server: a plain Xlib window stands for the Java
// toolkit's, XTest stands for the user.
// gtest before Xlib, whose macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"

namespace {

// One delivered message with what the procedure could ask at that moment. Time and key states are
// read inside the procedure, because they would have moved on by the time a test looks.
struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LONG time;
  SHORT leftShift, capsLock;
  std::thread::id thread;
};

// What the subclassed window's procedure saw. Filled on the platform thread.
struct Recorder {
  // Guards messages: input arrives on the platform thread, while SendMessageW runs the procedure
  // on the test's own thread.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Message> messages;

  // Returns a copy of the messages once done accepts them, or after 20 seconds whatever they are,
  // so the caller has to check the result. The predicate runs with the mutex held and must not
  // call back into the recorder.
  std::vector<Message> waitFor(const std::function<bool(const std::vector<Message>&)>& done) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(20), [&] { return done(messages); });
    return messages;
  }
  std::vector<Message> waitForMessage(UINT message, size_t count = 1) {
    return waitFor([&](const std::vector<Message>& all) { return Count(all, message) >= count; });
  }
  // Messages settle: used to show that something did NOT come.
  std::vector<Message> settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::lock_guard<std::mutex> lock(mutex);
    return messages;
  }
  // Starts a new phase of a test, with counts and indexes from zero. A message still on its way
  // can land afterwards, so wait for the last expected one first.
  void clear() {
    std::lock_guard<std::mutex> lock(mutex);
    messages.clear();
  }
  static size_t Count(const std::vector<Message>& all, UINT message) {
    size_t n = 0;
    for (const Message& m : all) n += m.message == message;
    return n;
  }
  // The pointer leads into the caller's vector, so keep that vector in a variable if the message
  // is used past the statement. A wParam of all ones matches any value.
  static const Message* First(const std::vector<Message>& all, UINT message, WPARAM wParam = ~WPARAM{0}) {
    for (const Message& m : all) {
      if (m.message == message && (wParam == ~WPARAM{0} || m.wParam == wParam)) return &m;
    }
    return nullptr;
  }
};

// A window procedure gets no pointer of the test's, so it finds the current recorder here. SetUp
// sets it before a window is subclassed.
Recorder* recorder = nullptr;

// Answers 7 so that a caller can tell this procedure from the native one, which answers 0. It does
// not pass messages on.
LRESULT CALLBACK RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  Message m{message, wParam, lParam, GetMessageTime(), GetKeyState(VK_LSHIFT), GetKeyState(VK_CAPITAL),
            std::this_thread::get_id()};
  {
    std::lock_guard<std::mutex> lock(recorder->mutex);
    recorder->messages.push_back(m);
  }
  recorder->changed.notify_all();
  return 7;
}

// Screen position and size of the window: client point (10, 20) is screen point (60, 80).
constexpr int kLeft = 50, kTop = 60, kWidth = 300, kHeight = 200;

// Gives each test a fresh mapped window, not yet subclassed, and its own recorder. Input messages
// come back asynchronously, so a test acts, waits for a message and then checks.
class X11Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), kLeft, kTop, kWidth, kHeight, 0, 0, 0);
    // The toolkit's own selection: the platform must share the window with it.
    XSelectInput(display, window, ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    XSync(display, False);
    // The HWND is the X window id itself, which is why a bogus one can be made from a plain
    // number.
    hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
    recorder = &record;
    // Parks the pointer at (450, 360), outside the window, so that a later move into it is a real
    // entry.
    pointerTo(kLeft + kWidth + 100, kTop + kHeight + 100);
  }
  void TearDown() override {
    // The native procedure goes back first, so that the WM_NCDESTROY of the destroy below does not
    // reach RecordingProc.
    if (window && subclassed) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, nativeProc);
    if (window) XDestroyWindow(display, window);
    XCloseDisplay(display);
    // Messages still in flight go to a recorder that outlives every test.
    static Recorder* const lateMessages = new Recorder;
    recorder = lateMessages;
  }
  void subclass() {
    nativeProc = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    ASSERT_NE(nativeProc, 0);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
    subclassed = true;
    // The platform thread watches the window asynchronously; a round trip through a
    // focus change shows it is listening.
    focus(window);
    ASSERT_TRUE(Recorder::First(record.waitForMessage(WM_SETFOCUS), WM_SETFOCUS));
    record.clear();
  }
  // The name of the cursor the X server shows, once it is wanted or after two seconds; "" for
  // one without a name, "blank" for a cursor whose every pixel is transparent.
  std::string cursorShown(const std::string& wanted) {
    std::string shown;
    // One look at least, then up to 99 more, 20 ms apart. The last name seen is returned even if
    // it isn't the wanted one, so a failing comparison shows it.
    for (int i = 0; i < 100 && (i == 0 || shown != wanted); ++i) {
      if (i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      XFixesCursorImage* image = XFixesGetCursorImage(display);
      if (!image) continue;
      bool blank = true;
      for (int p = 0; p < image->width * image->height; ++p) blank = blank && (image->pixels[p] >> 24) == 0;
      shown = blank ? "blank" : image->name ? image->name : "";
      XFree(image);
    }
    return shown;
  }
  // Takes screen coordinates. XSync returns when the server has handled the move, not when the
  // platform thread has delivered its message.
  void pointerTo(int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, 0);
    XSync(display, False);
  }
  void button(unsigned number, bool press) {
    XTestFakeButtonEvent(display, number, press, 0);
    XSync(display, False);
  }
  // Presses the key that carries the keysym without adding Shift: a 'B' needs XK_Shift_L held
  // around XK_b.
  void key(KeySym keysym, bool press) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), press, 0);
    XSync(display, False);
  }
  void tap(KeySym keysym) {
    key(keysym, true);
    key(keysym, false);
  }
  void focus(Window target) {
    XSetInputFocus(display, target, RevertToNone, CurrentTime);
    XSync(display, False);
  }

  Display* display = nullptr;
  Window window = 0;
  HWND hwnd = nullptr;
  LONG_PTR nativeProc = 0;
  // Tells TearDown whether there is a procedure to restore; a test that swaps by hand must keep it
  // in step.
  bool subclassed = false;
  Recorder record;
};

// A failed swap must not leave an entry for the id, so a read and a send follow it. Index 0 on the
// real window fails with a different error, which keeps the two causes apart.
TEST_F(X11Messages, AWindowIdThatNamesNoWindowFailsAndLeavesNothing) {
  const HWND bogus = reinterpret_cast<HWND>(uintptr_t{0x3fffff1});
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(bogus, GWLP_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
  SetLastError(0);
  EXPECT_EQ(SetWindowLongPtrW(bogus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
  EXPECT_EQ(GetWindowLongPtrW(bogus, GWLP_WNDPROC), 0);
  EXPECT_EQ(SendMessageW(bogus, WM_CHAR, 'a', 0), 0) << "no procedure was left behind";
  EXPECT_EQ(GetWindowLongPtrW(nullptr, GWLP_WNDPROC), 0);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 0), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_INDEX});
}

TEST_F(X11Messages, SubclassingSwapsTheProcedureAndGivesItBack) {
  const LONG_PTR native = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
  ASSERT_NE(native, 0);
  EXPECT_EQ(SendMessageW(hwnd, WM_CHAR, 'a', 0), 0) << "the native procedure does nothing";
  EXPECT_EQ(CallWindowProcW(reinterpret_cast<WNDPROC>(native), hwnd, WM_CHAR, 'a', 0), 0);
  // Swapped by hand rather than through subclass(), as the returned previous procedure is itself
  // under test.
  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)), native);
  subclassed = true;
  nativeProc = native;
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(RecordingProc));
  EXPECT_EQ(SendMessageW(hwnd, WM_CHAR, 'b', 5), 7);
  auto messages = record.settle();
  ASSERT_FALSE(messages.empty());
  const Message* sent = Recorder::First(messages, WM_CHAR);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->wParam, WPARAM{'b'});
  EXPECT_EQ(sent->thread, std::this_thread::get_id()) << "SendMessageW runs on the caller's thread";
  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, native), reinterpret_cast<LONG_PTR>(RecordingProc));
  subclassed = false;
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), native);
  EXPECT_EQ(DefWindowProcW(hwnd, WM_CHAR, 'a', 0), 0);
}

TEST_F(X11Messages, PointerButtonsAndWheelBecomeMouseMessages) {
  subclass();
  pointerTo(kLeft + 10, kTop + 20);
  auto messages = record.waitForMessage(WM_MOUSEMOVE);
  const Message* move = Recorder::First(messages, WM_MOUSEMOVE);
  ASSERT_TRUE(move);
  EXPECT_EQ(GET_X_LPARAM(move->lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(move->lParam), 20);
  EXPECT_NE(move->thread, std::this_thread::get_id());
  EXPECT_NE(move->time, 0);

  record.clear();
  button(1, true);
  button(1, false);
  button(3, true);
  button(3, false);
  button(4, true);
  button(4, false);
  button(5, true);
  button(5, false);
  button(7, true);
  button(7, false);
  // Button 7 is pressed last, so its message shows that the earlier ones are in.
  messages = record.waitForMessage(WM_MOUSEHWHEEL);
  // The held bits are those after the event: MK_LBUTTON is in the press and gone from the release.
  // A wheel delta is in the high word, -120 as 0xFF88.
  struct Expected {
    UINT message;
    WPARAM wParam;
    int x, y;
  } expected[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
      {WM_LBUTTONUP, 0, 10, 20},
      {WM_RBUTTONDOWN, MK_RBUTTON, 10, 20},
      {WM_RBUTTONUP, 0, 10, 20},
      // Wheels carry screen coordinates.
      {WM_MOUSEWHEEL, WPARAM{120} << 16, kLeft + 10, kTop + 20},
      {WM_MOUSEWHEEL, WPARAM{0xFF88} << 16, kLeft + 10, kTop + 20},
      {WM_MOUSEHWHEEL, WPARAM{120} << 16, kLeft + 10, kTop + 20},
  };
  // Moves are left out because their number isn't fixed. The ten button events leave seven
  // messages, as the releases of 4, 5 and 7 send none.
  std::vector<Message> buttons;
  for (const Message& m : messages) {
    if (m.message != WM_MOUSEMOVE) buttons.push_back(m);
  }
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].message, expected[i].message) << i;
    EXPECT_EQ(buttons[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(GET_X_LPARAM(buttons[i].lParam), expected[i].x) << i;
    EXPECT_EQ(GET_Y_LPARAM(buttons[i].lParam), expected[i].y) << i;
  }

  // Outside the window nothing comes, not even the click.
  record.clear();
  pointerTo(kLeft + kWidth + 50, kTop + 10);
  button(1, true);
  button(1, false);
  EXPECT_EQ(Recorder::Count(record.settle(), WM_LBUTTONDOWN), 0u);
}

TEST_F(X11Messages, CaptureKeepsTheDragAndLeaveComesAfterTracking) {
  subclass();
  pointerTo(kLeft + 30, kTop + 30);
  record.waitForMessage(WM_MOUSEMOVE);
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
  ASSERT_TRUE(TrackMouseEvent(&track));
  SetCapture(hwnd);
  // Screen x 30 is client x -20. Without capture no move comes from outside the window, so waiting
  // for this one shows that the drag goes on and that the platform knows the pointer is out before
  // leaves are counted.
  pointerTo(kLeft - 20, kTop + 40);
  auto messages = record.waitFor([](const std::vector<Message>& all) {
    for (const Message& m : all) {
      if (m.message == WM_MOUSEMOVE && GET_X_LPARAM(m.lParam) == -20) return true;
    }
    return false;
  });
  EXPECT_EQ(Recorder::Count(messages, WM_MOUSELEAVE), 0u) << "no leave while captured";
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  pointerTo(kLeft - 25, kTop + 40);
  messages = record.waitForMessage(WM_MOUSELEAVE);
  EXPECT_EQ(Recorder::Count(messages, WM_MOUSELEAVE), 1u);
  const Message* leave = Recorder::First(messages, WM_MOUSELEAVE);
  ASSERT_TRUE(leave);
  EXPECT_EQ(leave->lParam, 0);

  // Tracking asked for while the pointer is away answers at once, once.
  record.clear();
  ASSERT_TRUE(TrackMouseEvent(&track));
  // The first leave ends the wait, and settle() then gives a second one time to show up.
  EXPECT_EQ(Recorder::Count(record.waitForMessage(WM_MOUSELEAVE), WM_MOUSELEAVE), 1u);
  EXPECT_EQ(Recorder::Count(record.settle(), WM_MOUSELEAVE), 1u);
  TRACKMOUSEEVENT bad{sizeof(TRACKMOUSEEVENT), TME_LEAVE, reinterpret_cast<HWND>(uintptr_t{0x3fffff1}), 0};
  EXPECT_FALSE(TrackMouseEvent(&bad));
}

TEST_F(X11Messages, KeysBecomeKeyAndCharacterMessages) {
  subclass();
  tap(XK_a);
  key(XK_Shift_L, true);
  tap(XK_b);
  key(XK_Shift_L, false);
  tap(XK_Return);
  tap(XK_KP_Enter);
  tap(XK_Right);
  key(XK_Alt_L, true);
  tap(XK_f);
  key(XK_Alt_L, false);
  // Releasing Alt is the last input, so its WM_SYSKEYUP closes the sequence.
  auto messages = record.waitFor([](const std::vector<Message>& all) {
    return !all.empty() && all.back().message == WM_SYSKEYUP && all.back().wParam == VK_MENU;
  });
  // Keypad Enter, 0x011C0001, differs from main Enter, 0x001C0001, by the extended bit alone. Alt
  // sets bit 29 on its own press and release too: 0xE0380001 is release, was-down and Alt over
  // scan code 0x38. Right types nothing, so it has no WM_CHAR.
  struct Expected {
    UINT message;
    WPARAM wParam;
    uint32_t lParam;
  } expected[] = {
      {WM_KEYDOWN, 'A', 0x001E0001},   {WM_CHAR, 'a', 0x001E0001},     {WM_KEYUP, 'A', 0xC01E0001},
      {WM_KEYDOWN, VK_SHIFT, 0x002A0001}, {WM_KEYDOWN, 'B', 0x00300001}, {WM_CHAR, 'B', 0x00300001},
      {WM_KEYUP, 'B', 0xC0300001},     {WM_KEYUP, VK_SHIFT, 0xC02A0001},
      {WM_KEYDOWN, VK_RETURN, 0x001C0001}, {WM_CHAR, 0x0D, 0x001C0001}, {WM_KEYUP, VK_RETURN, 0xC01C0001},
      {WM_KEYDOWN, VK_RETURN, 0x011C0001}, {WM_CHAR, 0x0D, 0x011C0001}, {WM_KEYUP, VK_RETURN, 0xC11C0001},
      {WM_KEYDOWN, VK_RIGHT, 0x014D0001}, {WM_KEYUP, VK_RIGHT, 0xC14D0001},
      {WM_SYSKEYDOWN, VK_MENU, 0x20380001}, {WM_SYSKEYDOWN, 'F', 0x20210001}, {WM_SYSCHAR, 'f', 0x20210001},
      {WM_SYSKEYUP, 'F', 0xE0210001},  {WM_SYSKEYUP, VK_MENU, 0xE0380001},
  };
  std::vector<Message> keys;
  for (const Message& m : messages) {
    if (m.message >= WM_KEYDOWN && m.message <= WM_SYSCHAR) keys.push_back(m);
  }
  ASSERT_EQ(keys.size(), std::size(expected));
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].message, expected[i].message) << i;
    EXPECT_EQ(keys[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(static_cast<uint32_t>(keys[i].lParam), expected[i].lParam) << std::hex << i;
  }
  // GetKeyState as the procedure saw it: left Shift held while B went down.
  EXPECT_LT(keys[4].leftShift, 0);
  // A held key makes the SHORT negative. Entry 4 is the WM_KEYDOWN of B, under Shift, and entry 0
  // that of A, before it.
  EXPECT_GE(keys[0].leftShift, 0);
}

TEST_F(X11Messages, LockKeysToggleAndFocusComesAndGoes) {
  subclass();
  // The low bit is the toggle. Tapping twice also leaves the server's Caps Lock as it was found,
  // for the tests that follow.
  const bool capsBefore = GetKeyState(VK_CAPITAL) & 1;
  tap(XK_Caps_Lock);
  auto messages = record.waitForMessage(WM_KEYUP);
  EXPECT_EQ(bool(messages.back().capsLock & 1), !capsBefore);
  tap(XK_Caps_Lock);
  messages = record.waitForMessage(WM_KEYUP, 2);
  EXPECT_EQ(bool(messages.back().capsLock & 1), capsBefore);

  record.clear();
  focus(PointerRoot);
  EXPECT_TRUE(Recorder::First(record.waitForMessage(WM_KILLFOCUS), WM_KILLFOCUS));
  focus(window);
  EXPECT_TRUE(Recorder::First(record.waitForMessage(WM_SETFOCUS), WM_SETFOCUS));
}

TEST_F(X11Messages, PointQueriesAnswerFromTheServer) {
  subclass();
  // The queries need no wait for a message: the server has handled the move once pointerTo
  // returns.
  pointerTo(kLeft + 40, kTop + 50);
  POINT cursor{};
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, kLeft + 40);
  EXPECT_EQ(cursor.y, kTop + 50);
  POINT point{kLeft + 10, kTop + 20};
  ASSERT_TRUE(ScreenToClient(hwnd, &point));
  EXPECT_EQ(point.x, 10);
  EXPECT_EQ(point.y, 20);
  EXPECT_EQ(WindowFromPoint(POINT{kLeft + 5, kTop + 5}), hwnd);
  EXPECT_NE(WindowFromPoint(POINT{kLeft + kWidth + 5, kTop + 5}), hwnd);
  EXPECT_EQ(GetDoubleClickTime(), 500u);
  EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CYDOUBLECLK), 4);
  EXPECT_EQ(SetFocus(hwnd), nullptr);
  EXPECT_EQ(SetFocus(nullptr), nullptr) << "the toolkit keeps the focus: none is recorded";
  POINT nowhere{1, 1};
  EXPECT_FALSE(ScreenToClient(reinterpret_cast<HWND>(uintptr_t{0x3fffff1}), &nowhere));
}

TEST_F(X11Messages, DestroyingTheWindowSendsItsLastMessage) {
  subclass();
  // A second window, focused, whose next message comes from the platform's event thread after it
  // has handled the first one's end in full, the last message and what it forgets after it.
  Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), kLeft, kTop, kWidth, kHeight, 0, 0, 0);
  XMapWindow(display, other);
  XSync(display, False);
  HWND otherHwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(other));
  // subclass() handles the fixture's window alone, so this one is swapped by hand and its
  // procedure kept for putting back.
  const LONG_PTR otherProc = GetWindowLongPtrW(otherHwnd, GWLP_WNDPROC);
  SetWindowLongPtrW(otherHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
  focus(other);
  ASSERT_TRUE(Recorder::First(record.waitForMessage(WM_SETFOCUS), WM_SETFOCUS));
  record.clear();

  XDestroyWindow(display, window);
  XSync(display, False);
  // Takes the focus off the second window, whose WM_KILLFOCUS then marks the end: by that time the
  // first window's WM_NCDESTROY must be there, once and in front.
  focus(PointerRoot);
  auto messages = record.waitForMessage(WM_KILLFOCUS);
  EXPECT_EQ(Recorder::Count(messages, WM_NCDESTROY), 1u);
  ASSERT_EQ(messages.front().message, UINT{WM_NCDESTROY}) << "the other window's focus went after the end";
  // Put back before the destroy, so that the second window's own last message isn't recorded.
  SetWindowLongPtrW(otherHwnd, GWLP_WNDPROC, otherProc);
  XDestroyWindow(display, other);
  XSync(display, False);
  SetLastError(0);
  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, nativeProc), 0) << "the window is gone";
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
  EXPECT_EQ(SendMessageW(hwnd, WM_CHAR, 'a', 0), 0) << "nothing of it is left";
  // Keeps TearDown off the dead id: destroying it again would be a BadWindow error, on which
  // Xlib's default handler ends the process.
  window = 0;
  subclassed = false;
}

}  // namespace

TEST_F(X11Messages, SetCursorShowsOverTheWindowUnderThePointerUntilItLeaves) {
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr) << "no such system cursor";
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  const HCURSOR ibeam = LoadCursorW(nullptr, IDC_IBEAM);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), hand) << "made once";
  subclass();
  pointerTo(kLeft + 10, kTop + 20);
  record.waitForMessage(WM_MOUSEMOVE);
  // Read before the first SetCursor, as the name to expect once the pointer has left and come
  // back.
  const std::string own = cursorShown("");  // the window's own cursor, the root's: no name
  SetCursor(hand);
  EXPECT_EQ(cursorShown("hand2"), "hand2");
  EXPECT_EQ(SetCursor(nullptr), hand);
  EXPECT_EQ(cursorShown("blank"), "blank") << "a null cursor shows none";
  SetCursor(ibeam);
  EXPECT_EQ(cursorShown("xterm"), "xterm");
  pointerTo(kLeft + kWidth + 50, kTop + 20);
  // Time for the leave to be handled before the pointer returns. No message marks it, as leave
  // tracking wasn't asked for.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pointerTo(kLeft + 30, kTop + 20);
  record.waitForMessage(WM_MOUSEMOVE, 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server has shown what it will
  EXPECT_EQ(cursorShown(own), own) << "back over the window, its own cursor shows again";
}
