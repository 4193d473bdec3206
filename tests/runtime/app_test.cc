#include "runtime/app.h"

#include <gtest/gtest.h>

namespace {

// Sees the App's destruction through a subclass, which shares the App's one count.
class WatchedApp : public Nembra::App {
 public:
  explicit WatchedApp(bool* destroyed) : destroyed_(destroyed) {}
  ~WatchedApp() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(App, OneHolderHasOneReference) {
  CefRefPtr<Nembra::App> app(new Nembra::App);
  EXPECT_TRUE(app->HasOneRef());
}

TEST(App, HandlerGettersReturnTheAppWithANewReference) {
  CefRefPtr<Nembra::App> app(new Nembra::App);
  {
    CefRefPtr<CefBrowserProcessHandler> browser = app->GetBrowserProcessHandler();
    ASSERT_TRUE(browser);
    EXPECT_EQ(dynamic_cast<Nembra::App*>(browser.get()), app.get());
    EXPECT_FALSE(app->HasOneRef());
    CefRefPtr<CefRenderProcessHandler> render = app->GetRenderProcessHandler();
    ASSERT_TRUE(render);
    EXPECT_EQ(dynamic_cast<Nembra::App*>(render.get()), app.get());
    // Two extra references: dropping one leaves the count above one.
    browser = nullptr;
    EXPECT_FALSE(app->HasOneRef());
  }
  EXPECT_TRUE(app->HasOneRef());
}

TEST(App, ReleaseReportsAndDestroysOnlyOnTheLastReference) {
  bool destroyed = false;
  Nembra::App* app = new WatchedApp(&destroyed);
  app->AddRef();
  app->AddRef();
  CefRefPtr<CefApp> asApp(app);
  asApp = nullptr;
  EXPECT_FALSE(app->Release());
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(app->HasOneRef());
  EXPECT_TRUE(app->Release());
  EXPECT_TRUE(destroyed);
}

// Only a tab's messages to its page are the App's; a null one is nobody's.
TEST(App, LeavesProcessMessagesOtherThanTheTabsUnhandled) {
  CefRefPtr<Nembra::App> app(new Nembra::App);
  EXPECT_FALSE(app->OnProcessMessageReceived(nullptr, PID_BROWSER, nullptr));
  EXPECT_FALSE(app->OnProcessMessageReceived(nullptr, PID_RENDERER, nullptr));
}

}  // namespace
