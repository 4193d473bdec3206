/*
 * Runs CefInitialize, the message loop and CefShutdown on one thread of its own: start() waits on
 * a promise for the result, and stop() posts the quit there and joins. runOnUi() blocks its caller
 * until that loop has run the work, so call it from another thread.
 */
#include "tests/support/engine_thread.h"

#include <future>
#include <memory>

#include "include/wrapper/cef_closure_task.h"

namespace Nembra::test {

CefSettings windowlessSettings() {
  CefSettings settings;
  settings.no_sandbox = 1;
  settings.windowless_rendering_enabled = 1;
  return settings;
}

bool EngineThread::start(const CefSettings& settings) {
  std::promise<bool> started;
  thread_ = std::thread([&] {
    bool ok = CefInitialize(CefMainArgs(), settings, nullptr, nullptr);
    started.set_value(ok);
    if (!ok) return;
    CefRunMessageLoop();
    CefShutdown();
  });
  bool ok = started.get_future().get();
  if (!ok) thread_.join();
  return ok;
}

void EngineThread::stop() {
  if (!thread_.joinable()) return;
  CefPostTask(TID_UI, base::Closure([] { CefQuitMessageLoop(); }));
  thread_.join();
}

bool runOnUi(std::function<void()> work) {
  // Shared with the task, which may still run and set it after the wait below has timed out.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  if (!CefPostTask(TID_UI, base::Closure([work, done] { work(); done->set_value(); }))) return false;
  return ran.wait_for(kNeverCame) == std::future_status::ready;
}

}  // namespace Nembra::test
