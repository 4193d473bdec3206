// The engine's UI thread on a thread of the caller's, as the library's runtime thread runs it,
// for tests and benches. The engine starts once per process.
#ifndef NEMBRA_TESTS_SUPPORT_ENGINE_THREAD_H_
#define NEMBRA_TESTS_SUPPORT_ENGINE_THREAD_H_

#include <chrono>
#include <functional>
#include <thread>

#include "include/cef_app.h"

namespace Nembra::test {

constexpr auto kNeverCame = std::chrono::seconds(30);

// Settings of a windowless engine without a sandbox, as tests run it.
CefSettings windowlessSettings();

// Not copyable; start and stop on one thread. The engine is stopped by stop() or the
// destructor, before the program's statics are destroyed; one kept to the very end is stopped
// by an exit handler instead (the inspector tests' fixture).
class EngineThread {
 public:
  EngineThread() = default;
  EngineThread(const EngineThread&) = delete;
  EngineThread& operator=(const EngineThread&) = delete;
  ~EngineThread() { stop(); }

  // CefInitialize on a new thread, which then runs the loop until stop(); false, with no
  // thread left, when the engine refused to start.
  bool start(const CefSettings& settings = windowlessSettings());
  // Quits the loop, as a caller outside it must, and waits for CefShutdown on the UI thread.
  void stop();

 private:
  std::thread thread_;
};

// Posts the work to TID_UI and waits for it; false when it was refused or never ran.
bool runOnUi(std::function<void()> work);

}  // namespace Nembra::test

#endif  // NEMBRA_TESTS_SUPPORT_ENGINE_THREAD_H_
