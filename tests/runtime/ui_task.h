// Test helpers around the UI thread: run a closure there and wait, with a bound for "never ran".
#ifndef NEMBRA_TESTS_RUNTIME_UI_TASK_H_
#define NEMBRA_TESTS_RUNTIME_UI_TASK_H_

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "include/wrapper/cef_closure_task.h"

namespace testing_ui {

constexpr auto kNeverCame = std::chrono::seconds(30);

// Posts the work to TID_UI and waits for it; false when it was refused or never ran.
inline bool runOnUi(std::function<void()> work) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  if (!CefPostTask(TID_UI, base::Closure([work, done] { work(); done->set_value(); }))) return false;
  return ran.wait_for(kNeverCame) == std::future_status::ready;
}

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

}  // namespace testing_ui

#endif  // NEMBRA_TESTS_RUNTIME_UI_TASK_H_
