// The RuntimeThread from start to join. The runtime starts once per process: ctest runs each
// test in a process of its own.
#include <gtest/gtest.h>

#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include "include/cef_app.h"
#include "runtime/app.h"
#include "runtime/runtime_thread.h"
#include "include/wrapper/cef_closure_task.h"
#include "tests/support/engine_thread.h"

namespace {

using Nembra::test::runOnUi;

std::errc joinFailure() {
  try {
    waitForMainThread();
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::invalid_argument) return std::errc::invalid_argument;
    if (error.code() == std::errc::resource_deadlock_would_occur) return std::errc::resource_deadlock_would_occur;
    return std::errc::no_such_process;
  }
  return std::errc();
}

TEST(RuntimeLifecycle, StartsRunsAndJoins) {
  EXPECT_EQ(getApp(), nullptr);
  waitForMainThread();  // before the start: returns at once
  EXPECT_FALSE(CefPostTask(TID_UI, base::Closure([] {})));

  initializeCEF();
  Nembra::App* app = getApp();
  ASSERT_NE(app, nullptr);
  std::vector<std::thread> readers;
  std::vector<Nembra::App*> seen(4);
  for (auto& s : seen) readers.emplace_back([&s] { s = getApp(); });
  for (auto& r : readers) r.join();
  for (auto* s : seen) EXPECT_EQ(s, app);

  initializeCEF();  // a second start neither starts another runtime nor waits
  EXPECT_EQ(getApp(), app);

  bool onUi = false;
  std::errc fromRuntimeThread{};
  ASSERT_TRUE(runOnUi([&] {
    onUi = CefCurrentlyOn(TID_UI);
    fromRuntimeThread = joinFailure();
  }));
  EXPECT_TRUE(onUi);
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
  EXPECT_EQ(fromRuntimeThread, std::errc::resource_deadlock_would_occur);

  ASSERT_TRUE(CefPostTask(TID_UI, base::Closure([] { CefQuitMessageLoop(); })));
  EXPECT_EQ(joinFailure(), std::errc());
  EXPECT_EQ(getApp(), nullptr);
  EXPECT_FALSE(CefPostTask(TID_UI, base::Closure([] {})));
  EXPECT_EQ(joinFailure(), std::errc::invalid_argument);
}

TEST(RuntimeLifecycle, FailedEngineStartStillReleasesTheCaller) {
  // The engine already runs on another thread, so the RuntimeThread's CefInitialize fails.
  std::promise<bool> started;
  std::thread other([&] {
    started.set_value(CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr));
    CefRunMessageLoop();
    CefShutdown();
  });
  ASSERT_TRUE(started.get_future().get());

  initializeCEF();
  // The RuntimeThread went on through its loop and shutdown, which returned at once.
  EXPECT_EQ(joinFailure(), std::errc());
  EXPECT_EQ(getApp(), nullptr);
  EXPECT_EQ(joinFailure(), std::errc::invalid_argument);

  // Its shutdown step did not touch the engine that runs on the other thread.
  EXPECT_TRUE(runOnUi([] {}));
  ASSERT_TRUE(CefPostTask(TID_UI, base::Closure([] { CefQuitMessageLoop(); })));
  other.join();
}

}  // namespace
