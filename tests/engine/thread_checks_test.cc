// The thread rules are checked in the build that ships: a UI-thread or render-thread method
// called on another thread stops the process, naming the method, before it touches anything.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/browser_client.h"
#include "script/close_tab_handler.h"
#include "tests/support/engine_thread.h"

namespace {

using Nembra::BrowserClient;

class Client : public BrowserClient {
 public:
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, 1, 1);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {}
};

void afterCreated() {
  CefRefPtr<Client> client = new Client;
  client->OnAfterCreated(nullptr);
}

// Unchecked, it would end the process with exit code 0, which is no death to the test.
void closeTab() {
  CefRefPtr<Nembra::CloseTabHandler> handler = new Nembra::CloseTabHandler;
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  handler->Execute("closeTab", nullptr, CefV8ValueList(), retval, exception);
}

class ThreadChecks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void SetUp() override { ASSERT_TRUE(engine_.start()); }
  Nembra::test::EngineThread engine_;
};

TEST_F(ThreadChecks, MethodsCalledOffTheirThreadStopTheProcess) {
  const struct {
    const char* rule;
    std::function<void()> breakIt;
    std::string message;
  } cases[] = {
      {"a UI-thread handler on the application's thread", afterCreated, "OnAfterCreated called off TID_UI"},
      {"a render-thread handler in the UI process", closeTab, "Execute called off TID_RENDERER"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.breakIt(), c.message) << c.rule;
}

TEST_F(ThreadChecks, MethodsOnTheirThreadRun) {
  bool ran = false;
  ASSERT_TRUE(Nembra::test::runOnUi([&] {
    afterCreated();
    ran = true;
  }));
  EXPECT_TRUE(ran);
}

}  // namespace
