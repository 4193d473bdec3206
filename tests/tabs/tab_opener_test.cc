// Opening, resizing, closing and releasing tabs through the natives, against the fake engine.
#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

#include "tabs/gl_tab_client.h"
#include "tabs/natives.h"
#include "tabs/tab_opener.h"
#include "tests/client/fake_engine.h"
#include "tests/tabs/recording_gl.h"

namespace {

using Nembra::GLTabClient;
using Nembra::openTab;

// The long wait bounds opens that should succeed, so it costs nothing when they do; the short one
// is spent in full by each test that expects a timeout.
constexpr std::chrono::seconds kLongWait{20};
constexpr std::chrono::milliseconds kShortWait{200};

HWND windowHandle(uintptr_t id) { return reinterpret_cast<HWND>(id); }
jlong handleOf(GLTabClient* tab) { return reinterpret_cast<jlong>(tab); }

// Lets the fake UI thread run what is queued, twice: a close posts its OnBeforeClose.
void drainUiThread() {
  fake::runOnUiThread([] {});
  fake::runOnUiThread([] {});
}

class TabOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    browsersBefore = FakeBrowser::alive;
    fake::startUiThread();
  }
  void TearDown() override {
    fake::stopUiThread();
    EXPECT_EQ(FakeBrowser::alive, browsersBefore) << "a browser was left behind";
  }
  // The Java side's end of a tab: forceClose, then releaseTab once the engine let go.
  void closeAndRelease(GLTabClient* tab) {
    // The drain has to come before releaseTab, since the engine holds the tab as its client until
    // OnBeforeClose has run, and releaseTab is true only when it drops the last reference.
    Java_marlune_vistan_VistanTab_forceClose(nullptr, nullptr, handleOf(tab));
    drainUiThread();
    EXPECT_TRUE(Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handleOf(tab)));
  }
  int browsersBefore = 0;
};

TEST_F(TabOpener, ReturnsOnlyOnceTheBrowserExistsWithTheTabsCreationValues) {
  GLTabClient* tab = openTab(windowHandle(0x2a00007), "http://127.0.0.1:8080/", kLongWait);
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(tab->currentBrowser().get(), nullptr);
  std::vector<fake::CreateCall> calls = fake::createCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].windowInfo.windowless_rendering_enabled, 1);
  EXPECT_EQ(calls[0].windowInfo.parent_window, windowHandle(0x2a00007));
  EXPECT_EQ(calls[0].settings.background_color, 0x00FFFFFFu);
  EXPECT_EQ(calls[0].settings.windowless_frame_rate, 0);
  EXPECT_EQ(calls[0].settings.javascript, STATE_DEFAULT);
  EXPECT_EQ(calls[0].url, "http://127.0.0.1:8080/");
  closeAndRelease(tab);
}

TEST_F(TabOpener, UrlReachesTheEngineUnchangedUpToTheFirstNul) {
  // The second URL carries UTF-8 sequences of two, three and four bytes. The third needs its
  // explicit length: 9 characters, the NUL and 9 more make 19, while a plain literal would already
  // end at the NUL and test nothing.
  struct Case {
    std::string given, opened;
  } cases[] = {
      {"", ""},
      {"http://127.0.0.1/caf\xc3\xa9/\xe2\x82\xac?q=\xf0\x9f\x98\x80", "http://127.0.0.1/caf\xc3\xa9/\xe2\x82\xac?q=\xf0\x9f\x98\x80"},
      {std::string("http://a/\0http://b/", 19), "http://a/"},
  };
  for (const Case& c : cases) {
    GLTabClient* tab = openTab(nullptr, c.given, kLongWait);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(fake::createCalls().back().url, c.opened);
    EXPECT_EQ(fake::createCalls().back().windowInfo.parent_window, nullptr);
    closeAndRelease(tab);
  }
}

TEST_F(TabOpener, NullJavaUrlOpensAnEmptyBrowserWithoutTouchingTheEnvironment) {
  jlong handle = Java_marlune_vistan_Vistan_openGLTabNative(nullptr, nullptr, 0, nullptr);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(fake::createCalls().back().url, "");
  closeAndRelease(reinterpret_cast<GLTabClient*>(handle));
}

TEST_F(TabOpener, TwoThreadsOpeningAtOnceEachGetTheirOwnTab) {
  GLTabClient* tabs[2] = {};
  std::thread a([&] { tabs[0] = openTab(nullptr, "http://127.0.0.1/a", kLongWait); });
  std::thread b([&] { tabs[1] = openTab(nullptr, "http://127.0.0.1/b", kLongWait); });
  a.join();
  b.join();
  ASSERT_NE(tabs[0], nullptr);
  ASSERT_NE(tabs[1], nullptr);
  EXPECT_NE(tabs[0], tabs[1]);
  EXPECT_NE(tabs[0]->currentBrowser().get(), tabs[1]->currentBrowser().get());
  for (GLTabClient* tab : tabs) closeAndRelease(tab);
}

TEST_F(TabOpener, RefusedCreationTimesOutWithNoTab) {
  fake::setCreation(fake::Creation::kRefuse);
  EXPECT_EQ(openTab(nullptr, "http://127.0.0.1/", kShortWait), nullptr);
}

TEST_F(TabOpener, BrowserComingAfterTheTimeoutIsClosedAndTheTabFreed) {
  fake::setCreation(fake::Creation::kHold);
  EXPECT_EQ(openTab(nullptr, "http://127.0.0.1/", kShortWait), nullptr);
  // openTab has already returned null, so the caller has no handle to this tab; whatever the late
  // creation brings has to be closed without the caller's help.
  fake::releaseHeldCreations();
  drainUiThread();
  // A second drain because this path is longer than a plain close: the creation arrives first,
  // then the close, then its OnBeforeClose.
  drainUiThread();
  CefRefPtr<FakeBrowser> late = fake::lastBrowser();
  ASSERT_NE(late.get(), nullptr);
  EXPECT_EQ(late->closed, 1) << "no orphan page may go on rendering";
  EXPECT_EQ(late->client.get(), nullptr) << "the engine let go of the tab";
}

TEST_F(TabOpener, CreationTaskRunningAfterTheTimeoutCreatesNothing) {
  // Blocking the thread keeps the creation task queued until openTab has given up. The drain after
  // unblock lets it run, so an empty call list shows that it noticed the timeout rather than that
  // it never ran.
  std::function<void()> unblock = fake::blockUiThread();
  EXPECT_EQ(openTab(windowHandle(5), "http://127.0.0.1/", kShortWait), nullptr);
  unblock();
  drainUiThread();
  EXPECT_TRUE(fake::createCalls().empty());
}

TEST_F(TabOpener, PopupReplacesTheBrowserThatResizeAndCloseActOn) {
  GLTabClient* tab = openTab(nullptr, "http://127.0.0.1/", kLongWait);
  ASSERT_NE(tab, nullptr);
  CefRefPtr<FakeBrowser> opener = fake::lastBrowser();
  CefRefPtr<FakeBrowser> popup = new FakeBrowser;
  popup->client = tab;
  fake::runOnUiThread([&] { tab->OnAfterCreated(popup.get()); });
  EXPECT_EQ(tab->currentBrowser().get(), static_cast<CefBrowser*>(popup.get()));
  EXPECT_TRUE(Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, handleOf(tab), 1, 2, 3, 4));
  EXPECT_EQ(popup->resized, 1);
  EXPECT_EQ(opener->resized, 0);
  // The engine closes the opener's view on its own; here it stands in for that.
  opener->CloseBrowser(true);
  // forceClose reaches the popup, the current browser. Had the opener not been closed above, it
  // would still hold the tab and releaseTab inside would return false.
  closeAndRelease(tab);
  EXPECT_EQ(popup->closed, 1);
  opener = popup = nullptr;
}

TEST_F(TabOpener, ResizeCallsTheBrowserEveryTimeAndReleaseIsTrueOnlyForTheLastReference) {
  GLTabClient* tab = openTab(nullptr, "http://127.0.0.1/", kLongWait);
  ASSERT_NE(tab, nullptr);
  CefRefPtr<FakeBrowser> browser = fake::lastBrowser();
  // The same rectangle twice: a count of 2 shows that an unchanged size is not filtered out.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, handleOf(tab), 50, 60, 800, 600));
  EXPECT_EQ(browser->resized, 2);
  browser = nullptr;
  tab->AddRef();  // stands in for the engine, which still holds the client
  Java_marlune_vistan_VistanTab_forceClose(nullptr, nullptr, handleOf(tab));
  drainUiThread();
  // After the close two references remain, the one openTab handed out and the extra one.
  // releaseTab goes from 2 to 1 and returns false, which also keeps tab valid for the Release
  // below; that one goes to 0 and returns true.
  EXPECT_FALSE(Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handleOf(tab)));
  EXPECT_TRUE(tab->Release()) << "the engine's reference was the last";
}

// Handles the Java side may hand in by mistake: none of them may reach a tab's memory (under
// AddressSanitizer a released one would read freed memory), and none may disturb a live tab.
TEST_F(TabOpener, EveryNativeRefusesHandlesNeverIssuedOrAlreadyReleased) {
  GLTabClient* live = openTab(nullptr, "http://127.0.0.1/live", kLongWait);
  ASSERT_NE(live, nullptr);
  CefRefPtr<FakeBrowser> liveBrowser = fake::lastBrowser();
  // The live tab is opened before this one is released. The other way round, the allocator could
  // give the live tab the freed address, and the released handle would then name a real tab.
  GLTabClient* released = openTab(nullptr, "http://127.0.0.1/released", kLongWait);
  ASSERT_NE(released, nullptr);
  closeAndRelease(released);
  int onStack = 0;
  // The stack address and the one inside a live tab point at readable memory, so a crash would not
  // give them away; the natives have to refuse them without relying on a fault.
  const struct {
    const char* what;
    jlong handle;
  } cases[] = {
      {"zero", 0},
      {"released", handleOf(released)},
      {"an address on the stack", reinterpret_cast<jlong>(&onStack)},
      {"inside a live tab", handleOf(live) + 8},
      {"all ones", -1},
  };
  for (const auto& c : cases) {
    recording_gl::clear();
    EXPECT_FALSE(Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, c.handle, 0, 0, 10, 10)) << c.what;
    Java_marlune_vistan_VistanTab_forceClose(nullptr, nullptr, c.handle);
    Java_marlune_vistan_GLTab_updateGLTexture(nullptr, nullptr, c.handle, 7);
    EXPECT_FALSE(Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, c.handle)) << c.what;
    EXPECT_TRUE(recording_gl::calls().empty()) << c.what << ": no texture may be touched";
  }
  EXPECT_EQ(liveBrowser->resized, 0);
  EXPECT_EQ(liveBrowser->closed, 0);
  liveBrowser = nullptr;
  EXPECT_TRUE(Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, handleOf(live), 1, 2, 3, 4));
  closeAndRelease(live);
  // The handle that was live a moment ago is now stale too, so a second release must be refused
  // rather than lower a count in freed memory.
  EXPECT_FALSE(Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handleOf(live))) << "a second release";
}

// No fixture, hence no fake UI thread to post to. An open that waited anyway would take the full
// 20 s.
TEST(TabOpenerWithoutRuntime, ReturnsNullAtOnceWhenTheCreationCannotBePosted) {
  EXPECT_EQ(openTab(nullptr, "http://127.0.0.1/", kLongWait), nullptr);
  EXPECT_EQ(Java_marlune_vistan_Vistan_openGLTabNative(nullptr, nullptr, 0, nullptr), 0);
}

TEST(InputNatives, AreOneFunctionThatReturnsFalse) {
  EXPECT_FALSE(Java_marlune_vistan_VistanTab_onClick(nullptr, nullptr));
  EXPECT_FALSE(Java_marlune_vistan_VistanTab_onScroll(nullptr, nullptr));
  EXPECT_FALSE(Java_marlune_vistan_VistanTab_onType(nullptr, nullptr));
  // Comparing addresses shows that the three exported names share one function, not three that
  // happen to return the same value.
  EXPECT_EQ(&Java_marlune_vistan_VistanTab_onScroll, &Java_marlune_vistan_VistanTab_onClick);
  EXPECT_EQ(&Java_marlune_vistan_VistanTab_onType, &Java_marlune_vistan_VistanTab_onClick);
}

}  // namespace
