// The hook's life on the window: installing, handing on, references, removal.
#include "tests/input/hook_fixture.h"

#include <functional>
#include <utility>

#include "include/wrapper/cef_closure_task.h"
#include "tabs/tab_client.h"

namespace {

using Nembra::HookWindowProc;
using Nembra::TabClient;
using Nembra::WindowHook;

TEST_F(HookTest, EveryMessageReachesTheJavaWindowUnchangedWithItsResult) {
  const JavaMessage messages[] = {
      {window, WM_MOUSEMOVE, MK_LBUTTON, Point(3, 4)}, {window, WM_LBUTTONDOWN, MK_LBUTTON, Point(-1, 2)},
      {window, WM_KEYDOWN, 'A', 0x1E0001},            {window, WM_CHAR, 'a', 0x1E0001},
      {window, WM_MOUSEWHEEL, WPARAM{120} << 16, Point(110, 220)},
      {window, WM_SETFOCUS, 0, 0},                     {window, 0x0005 /* WM_SIZE */, 1, Point(640, 480)},
      {window, WM_MOUSEHWHEEL, WPARAM{120} << 16, 0},  {window, WM_NCDESTROY, 0, 0},
  };
  for (const JavaMessage& m : messages) {
    EXPECT_EQ(send(m.message, m.wParam, m.lParam), static_cast<LRESULT>(m.message) + 1000);
  }
  EXPECT_EQ(javaMessages(), std::vector<JavaMessage>(std::begin(messages), std::end(messages)));
}

TEST_F(HookTest, GoingGivesTheWindowItsProcedureBack) {
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(HookWindowProc));
  hook = nullptr;  // the tab's OnBeforeClose letting go
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(JavaWindowProc));
  // A window still running HookWindowProc without an entry gets the default procedure.
  EXPECT_EQ(HookWindowProc(window, WM_CHAR, 'a', 0), 0);
  EXPECT_TRUE(javaMessages().empty());
}

TEST_F(HookTest, AMessageBeforeTheBrowserProducesNothingThenOrLater) {
  CefRefPtr<TestTab> lateTab = new TestTab;
  hook = nullptr;
  hook = createHook(window, lateTab);
  EXPECT_EQ(send(WM_LBUTTONDOWN, MK_LBUTTON, Point(1, 1)), WM_LBUTTONDOWN + 1000);
  send(WM_KEYDOWN, 'A', 0x1E0001);
  send(WM_SETFOCUS, 0, 0);
  CefRefPtr<RecordingBrowser> late = giveBrowser(lateTab);
  drainUiThread();
  EXPECT_TRUE(late->calls().empty());
  EXPECT_EQ(javaMessages().size(), 3u);
  send(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(late->calls(), std::vector<std::string>{"focus in"});
}

TEST_F(HookTest, QueuedTasksKeepTheHookAndTheTabAlive) {
  const int tabsBefore = TestTab::alive;
  const std::function<void()> unblock = fake::blockUiThread();
  fakewin::dispatch(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(7, 7));
  fakewin::dispatch(window, WM_LBUTTONUP, 0, Point(7, 7));
  hook = nullptr;  // OnBeforeClose's release, while the tasks wait
  tab = nullptr;   // and the Java side's release
  EXPECT_EQ(TestTab::alive, tabsBefore) << "the queued tasks hold the hook, the hook the tab";
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(HookWindowProc));
  fakewin::dispatch(window, WM_KEYDOWN, 'B', 0x300001);  // still forwarded by the living hook
  unblock();
  drainUiThread();
  EXPECT_EQ(browser->calls(), (std::vector<std::string>{"click L down 1 (7,7) f=0x10", "click L up 1 (7,7) f=0x0",
                                                         "key t=0 vk=0x42 native=0x300001 sys=0 ch=0,0 edit=0 f=0x0"}));
  EXPECT_EQ(TestTab::alive, tabsBefore - 1);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(JavaWindowProc));
}

// Several tabs on one window: the registry names one hook for the window's input, the last made
// unless a tab took it; the Java window's procedure runs once per message whichever it is, and
// comes back only when the last hook goes.
TEST_F(HookTest, SeveralTabsShareTheWindowAndTheChosenOneGetsItsInput) {
  CefRefPtr<TestTab> secondTab = new TestTab, thirdTab = new TestTab;
  CefRefPtr<WindowHook> second = createHook(window, secondTab);
  CefRefPtr<RecordingBrowser> secondBrowser = giveBrowser(secondTab);
  const LONG_PTR hooked = reinterpret_cast<LONG_PTR>(HookWindowProc);
  const LONG_PTR java = reinterpret_cast<LONG_PTR>(JavaWindowProc);
  const std::string keyA = "key t=0 vk=0x41 native=0x1e0001 sys=0 ch=0,0 edit=0 f=0x0";

  send(WM_KEYDOWN, 'A', 0x1E0001);
  EXPECT_TRUE(browser->calls().empty());
  EXPECT_EQ(secondBrowser->calls(), std::vector<std::string>{keyA}) << "the last opened tab has the input";

  EXPECT_TRUE(WindowHook::takeInputFor(tab.get()));
  send(WM_KEYDOWN, 'A', 0x1E0001);
  EXPECT_EQ(browser->calls(), std::vector<std::string>{keyA}) << "taking the input moves it";
  EXPECT_EQ(secondBrowser->calls().size(), 1u);

  // The first hook, which installed HookWindowProc, goes first: the others still hand every
  // message on to the Java procedure, and the window keeps HookWindowProc.
  CefRefPtr<WindowHook> third = createHook(window, thirdTab);
  CefRefPtr<RecordingBrowser> thirdBrowser = giveBrowser(thirdTab);
  EXPECT_TRUE(WindowHook::takeInputFor(tab.get()));
  hook = nullptr;
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), hooked);
  send(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(thirdBrowser->calls(), std::vector<std::string>{"focus in"}) << "the last opened of the others takes over";
  EXPECT_TRUE(WindowHook::takeInputFor(secondTab.get()));
  third = nullptr;
  send(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(secondBrowser->calls().back(), "focus out");
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), hooked);
  EXPECT_EQ(javaMessages().size(), 4u) << "each message reached the Java window once";

  second = nullptr;
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), java) << "the last hook gives the window its procedure back";
  EXPECT_FALSE(WindowHook::takeInputFor(secondTab.get())) << "a tab without a hook has no input to take";
  // The window is free again: a new hook's previous procedure is Java's.
  hook = createHook(window, tab);
  send(WM_CHAR, 'a', 0);
  EXPECT_EQ(javaMessages().size(), 5u);
  EXPECT_EQ(browser->calls().size(), 2u);
}

TEST_F(HookTest, AWindowIdThatNamesNoWindowLeavesNothingBehind) {
  const HWND bogus = reinterpret_cast<HWND>(uintptr_t{0x5000005});
  CefRefPtr<WindowHook> onNothing = createHook(bogus, tab);
  EXPECT_EQ(GetWindowLongPtrW(bogus, GWLP_WNDPROC), 0);
  onNothing = nullptr;
  // Its entry went with it: the id can be hooked again.
  onNothing = createHook(bogus, tab);
  onNothing = nullptr;
  EXPECT_TRUE(javaMessages().empty());
}

TEST_F(HookTest, AWindowDestroyedWithMessagesQueuedClosesOnceAndCrashesNothing) {
  const std::function<void()> unblock = fake::blockUiThread();
  fakewin::dispatch(window, WM_MOUSEMOVE, 0, Point(2, 2));
  fakewin::dispatch(window, WM_NCDESTROY, 0, 0);
  fakewin::removeAll();  // the window is gone: restoring its procedure will fail
  hook = nullptr;
  unblock();
  drainUiThread();
  EXPECT_EQ(browser->calls(), (std::vector<std::string>{"move (2,2) f=0x0", "close force"}));
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), 0);
}

// A tab whose GL loop went with the window keeps the engine's buffer pinned until someone hands
// it back: the window's last message does, for every tab on the window, and the close follows.
TEST_F(HookTest, AWindowDestroyedHandsBackTheKeptFramesOfEveryTabOnItAndTheCloseFollows) {
  CefRefPtr<TabClient> glTab = new TabClient(nullptr);
  hook = nullptr;
  hook = createHook(window, glTab);
  CefRefPtr<RecordingBrowser> tabBrowser = giveBrowser(glTab);
  CefRefPtr<TabClient> secondTab = new TabClient(nullptr);
  CefRefPtr<WindowHook> second = createHook(window, secondTab);
  CefRefPtr<RecordingBrowser> secondBrowser = giveBrowser(secondTab);
  const char pixels[4] = {};
  const CefRenderHandler::RectList dirty{CefRect(0, 0, 1, 1)};
  const int keptBefore = fake::keptFrames();
  fake::runOnUiThread([&] {
    glTab->OnPaint(tabBrowser.get(), PET_VIEW, dirty, pixels, 1, 1);
    secondTab->OnPaint(secondBrowser.get(), PET_VIEW, dirty, pixels, 1, 1);
  });
  EXPECT_EQ(fake::keptFrames(), keptBefore + 2) << "each frame is kept for an upload";

  EXPECT_EQ(fakewin::dispatch(window, WM_NCDESTROY, 0, 0), LRESULT{WM_NCDESTROY + 1000});
  EXPECT_EQ(fake::keptFrames(), keptBefore) << "the window's last message hands back every tab's frame";
  drainUiThread();
  EXPECT_EQ(tabBrowser->calls(), std::vector<std::string>{"close force"});
  EXPECT_EQ(secondBrowser->calls(), std::vector<std::string>{"close force"});
  // Later frames of the closing browser are not kept.
  fake::runOnUiThread([&] { glTab->OnPaint(tabBrowser.get(), PET_VIEW, dirty, pixels, 1, 1); });
  EXPECT_EQ(fake::keptFrames(), keptBefore);
}

TEST_F(HookTest, ATaskThatCannotBePostedDropsItsReference) {
  const int tabsBefore = TestTab::alive;
  drainUiThread();
  fake::stopUiThread();
  fakewin::dispatch(window, WM_KEYDOWN, 'A', 0x1E0001);  // posting fails: the loop is gone
  hook = nullptr;
  tab = nullptr;
  EXPECT_EQ(TestTab::alive, tabsBefore - 1);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(JavaWindowProc));
  fake::startUiThread();
}

std::function<void()> duringMessage;  // run once by DroppingWindowProc; the test thread only

LRESULT CALLBACK DroppingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::function<void()> run = std::exchange(duringMessage, nullptr)) run();
  return JavaWindowProc(window, message, wParam, lParam);
}

// The tab lets go of its hook on the UI thread while the window's thread dispatches a message:
// HookWindowProc then holds the last reference, and the hook must not be destroyed there, where
// giving the window its procedure back could cross a new tab installing on the same window.
TEST_F(HookTest, ALastReferenceDroppedDuringAMessageGoesOnTheUiThread) {
  const HWND other = reinterpret_cast<HWND>(uintptr_t{0x4000002});
  fakewin::addWindow(other, DroppingWindowProc);
  CefRefPtr<WindowHook> onOther = createHook(other, tab);
  const std::function<void()> unblock = fake::blockUiThread();
  duringMessage = [&onOther] { onOther = nullptr; };
  fakewin::dispatch(other, 0x0005 /* WM_SIZE */, 0, 0);
  EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(HookWindowProc))
      << "the hook waits for the UI thread";
  unblock();
  drainUiThread();
  EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(DroppingWindowProc));
}

}  // namespace
