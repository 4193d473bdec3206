// The engine's UI loop and task posting, on a thread of the test's own. The engine starts once
// per process: ctest runs each test in a process of its own.
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "include/cef_app.h"
#include "include/wrapper/cef_closure_task.h"
#include "tests/support/engine_thread.h"
#include "wpe/ui_thread.h"

namespace {

using Nembra::test::EngineThread;
using Nembra::test::kNeverCame;
using Nembra::test::runOnUi;

// Records its own destruction, to show that a refused task's references were dropped.
class WatchedTask : public CefTask {
 public:
  explicit WatchedTask(std::shared_ptr<bool> destroyed) : destroyed_(std::move(destroyed)) {}
  ~WatchedTask() override { *destroyed_ = true; }
  void Execute() override {}

 private:
  std::shared_ptr<bool> destroyed_;
  IMPLEMENT_REFCOUNTING(WatchedTask);
};

// The task goes in as a bare pointer and no reference is kept here, so the flag can be true on
// return only if CefPostTask dropped the last reference during the call. An accepted task gives
// false whatever the flag says.
bool refusedAndDropped(CefThreadId thread) {
  auto destroyed = std::make_shared<bool>(false);
  bool posted = CefPostTask(thread, new WatchedTask(destroyed));
  return !posted && *destroyed;
}

TEST(UiLoop, RefusesTasksOutsideTheLoopsLife) {
  EXPECT_TRUE(refusedAndDropped(TID_UI));
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
  EXPECT_EQ(Nembra::engine::uiContext(), nullptr);

  CefSettings unsupported;
  unsupported.multi_threaded_message_loop = 1;
  EngineThread engine;
  EXPECT_FALSE(engine.start(unsupported));
  ASSERT_TRUE(engine.start(CefSettings())) << "a refused start must not use up the process's one start";
  EXPECT_FALSE(EngineThread().start(CefSettings())) << "the engine starts once per process";
  // Checked while the UI loop runs, so the refusal comes from the thread id and not from a missing
  // loop.
  EXPECT_TRUE(refusedAndDropped(TID_IO));
  engine.stop();
  EXPECT_TRUE(refusedAndDropped(TID_UI));
}

TEST(UiLoop, RunsTasksInPostingOrderPerThreadAndDelayedOnesByDueTime) {
  EngineThread engine;
  ASSERT_TRUE(engine.start(CefSettings()));

  constexpr int kThreads = 4, kTasks = 500;
  std::vector<std::pair<int, int>> ran;  // UI thread only until the last task has run
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&ran, t] {
      for (int i = 0; i < kTasks; ++i) CefPostTask(TID_UI, base::Closure([&ran, t, i] { ran.emplace_back(t, i); }));
    });
  for (auto& p : posters) p.join();
  // The posters are joined by now, so this empty task is queued behind all 4 * 500 = 2000 others;
  // once it has run, ran is complete and this thread may read it without a lock.
  ASSERT_TRUE(runOnUi([] {}));
  ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kTasks));
  // next[t] is the index due from thread t. Threads may interleave freely: (0,0) (1,0) (0,1)
  // passes, while (0,1) ahead of (0,0) fails.
  std::vector<int> next(kThreads, 0);
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;

  std::vector<char> order;
  std::vector<int64_t> elapsedMs;
  // Taken before the posts, so time spent posting can only lengthen the measured delays and never
  // make a punctual task look early.
  int64_t posted = g_get_monotonic_time();
  auto record = [&](char name) {
    return base::Closure([&, name] {
      order.push_back(name);
      elapsedMs.push_back((g_get_monotonic_time() - posted) / 1000);
    });
  };
  // Posted as c, b, a, d but due as a at once, b at 100 ms, then c and d with equal delays, which
  // must keep their posting order.
  CefPostDelayedTask(TID_UI, record('c'), 300);
  CefPostDelayedTask(TID_UI, record('b'), 100);
  CefPostTask(TID_UI, record('a'));
  CefPostDelayedTask(TID_UI, record('d'), 300);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_TRUE(runOnUi([] {}));
  EXPECT_EQ(std::string(order.begin(), order.end()), "abcd");
  ASSERT_EQ(elapsedMs.size(), 4u);
  EXPECT_GE(elapsedMs[1], 100) << "a delayed task ran early";
  EXPECT_GE(elapsedMs[2], 300) << "a delayed task ran early";
  engine.stop();
}

TEST(UiLoop, TasksRunOnTheUiThreadWithoutStarvingItsOtherSources) {
  EngineThread engine;
  ASSERT_TRUE(engine.start(CefSettings()));
  std::thread::id uiThread;
  bool onUi = false;
  ASSERT_TRUE(runOnUi([&] {
    uiThread = std::this_thread::get_id();
    onUi = CefCurrentlyOn(TID_UI) && !CefCurrentlyOn(TID_RENDERER);
  }));
  EXPECT_TRUE(onUi);
  EXPECT_NE(uiThread, std::this_thread::get_id());
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));

  // A task that posts itself again at once must still let the context's timers run.
  struct Spinner {
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    void spin() {
      ++rounds;
      // Posted before this round returns, so the loop has another task waiting until stop is set.
      if (!stop) CefPostTask(TID_UI, base::Closure([this] { spin(); }));
    }
  } spinner;
  std::promise<void> timerFired;
  CefPostTask(TID_UI, base::Closure([&] { spinner.spin(); }));
  GSource* timer = g_timeout_source_new(50);
  g_source_set_callback(
      timer, [](gpointer fired) { static_cast<std::promise<void>*>(fired)->set_value(); return G_SOURCE_REMOVE; },
      &timerFired, nullptr);
  g_source_attach(timer, Nembra::engine::uiContext());
  // The context holds its own reference to the attached source and drops it when the callback
  // returns G_SOURCE_REMOVE. Firing once also matters because a second set_value would throw.
  g_source_unref(timer);
  EXPECT_EQ(timerFired.get_future().wait_for(kNeverCame), std::future_status::ready);
  spinner.stop = true;
  ASSERT_TRUE(runOnUi([] {}));
  // More than one round proves that the task did repost itself; otherwise the timer would have had
  // no competition.
  EXPECT_GT(spinner.rounds.load(), 1);
  engine.stop();
}

}  // namespace
