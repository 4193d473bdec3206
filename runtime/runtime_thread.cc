// initializeCEF, waitForMainThread, getApp and the RuntimeThread's body.
//
// Process-wide state lives on the heap and is never destroyed: the process's exit runs static
// destructors while the RuntimeThread is still inside the engine's loop.
#include "runtime/runtime_thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "include/cef_app.h"
#include "runtime/app.h"
#include "runtime/subprocess_path.h"
#include "windows.h"

namespace Nembra {
namespace {

constexpr int kRemoteDebuggingPort = 9091;

struct Runtime {
  std::mutex startup;                  // held by initializeCEF from before the thread starts until its wait
  std::condition_variable started;     // notified once the ready flag is set
  bool ready = false;                  // guarded by startup; set once, never reset
  std::atomic<std::thread*> thread{nullptr};  // written by initializeCEF under startup; cleared at detach
  std::atomic<App*> app{nullptr};      // written only by the RuntimeThread; no reference of its own
};

Runtime& runtime() {
  static Runtime* instance = new Runtime;  // never destroyed: see the file comment
  return *instance;
}

CefSettings runtimeSettings() {
  CefSettings settings;
  settings.no_sandbox = 1;
  settings.browser_subprocess_path = subprocessPath();
  settings.remote_debugging_port = kRemoteDebuggingPort;
  return settings;
}

void markReady() {
  Runtime& r = runtime();
  {
    std::lock_guard<std::mutex> lock(r.startup);
    r.ready = true;
  }
  r.started.notify_all();
}

void runtimeThreadBody() {
  Runtime& r = runtime();
  CefMainArgs args(GetModuleHandleW(nullptr));
  CefSettings settings = runtimeSettings();
  CefRefPtr<App> app(new App);
  r.app = app.get();
  // A failed start is not examined: the caller is released either way, and the steps below
  // run in the same order (the loop and the shutdown then return at once).
  CefInitialize(args, settings, app.get(), nullptr);
  markReady();
  CefRunMessageLoop();
  r.app = nullptr;
  CefShutdown();
}

}  // namespace

// A thread object that still stands for a running thread stays where it is: deleting it ends
// the process, and the pointer keeps it reachable for the leak checker.
void releaseRuntimeThreadObject() {
  std::thread* thread = runtime().thread.load();
  if (!thread || thread->joinable()) return;
  runtime().thread = nullptr;
  delete thread;
}

}  // namespace Nembra

void initializeCEF() {
  Nembra::Runtime& r = Nembra::runtime();
  std::unique_lock<std::mutex> lock(r.startup);
  // The runtime starts once per process; a later call must neither start a second engine
  // nor wait for a ready flag that may never be set again.
  if (r.thread.load()) return;
  r.thread = new std::thread(Nembra::runtimeThreadBody);
  r.started.wait(lock, [&] { return r.ready; });
}

void waitForMainThread() {
  std::thread* thread = Nembra::runtime().thread.load();
  if (!thread) return;
  // POSIX leaves a thread's join of itself undetected at will (and sanitizers' join bookkeeping
  // breaks on it), so that case is refused here. std::thread::join gives the rest of the
  // contract: invalid_argument when not joinable, no_such_process when the join fails.
  if (thread->get_id() == std::this_thread::get_id())
    throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
  thread->join();
}

Nembra::App* getApp() { return Nembra::runtime().app.load(); }
