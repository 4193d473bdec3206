// CefInitialize, the UI thread's message loop and task posting.
//
// Threads: CefInitialize makes its calling thread the UI thread; CefRunMessageLoop,
// CefShutdown and every engine callback run there. CefPostTask, CefCurrentlyOn and
// CefQuitMessageLoop may be called on any thread.
// Lifetime: the engine state lives on the heap and is never destroyed. The process's exit
// runs static destructors while the UI thread may still be inside the loop, so nothing that
// thread touches may be a static object with a destructor.
#include "wpe/ui_thread.h"

#include <glib.h>
#include <wpe/webkit.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "include/cef_app.h"
#include "include/wrapper/cef_closure_task.h"
#include "wpe/engine_environment.h"
#include "wpe/normal_exits.h"
#include "wpe/remote_debugging.h"
#include "wpe/software_rendering.h"
#include "wpe/task_queue.h"
#include "wpe/web_context.h"
#include "wpe/webkit_api.h"

namespace Nembra::engine {
namespace {

enum class Stage { NotStarted, Running, ShutDown };

struct Engine {
  std::atomic<Stage> stage{Stage::NotStarted};  // NotStarted -> Running -> ShutDown, once
  std::atomic<GMainContext*> context{nullptr};  // written once by CefInitialize
  std::atomic<bool> quitRequested{false};
  TaskQueue tasks;
  // UI thread only:
  WebKitWebContext* webContext = nullptr;
  CefRefPtr<CefApp> app;  // held from CefInitialize until CefShutdown, as CEF holds it
};

Engine& engine() {
  static Engine* instance = new Engine;  // never destroyed: see the file comment
  return *instance;
}

thread_local bool onUiThread = false;
std::atomic<bool (*)()> rendererThreadCheck{nullptr};

constexpr int kDefaultFrameRate = 60;

// OnContextInitialized runs as the loop's first task, as other UI callbacks do, rather than
// inside CefInitialize: the caller waiting for CefInitialize is not held up by the App's work,
// and any task posted after CefInitialize returns still runs after it.
void postContextInitialized(const CefRefPtr<CefApp>& app) {
  if (!app) return;
  CefRefPtr<CefBrowserProcessHandler> handler = app->GetBrowserProcessHandler();
  if (handler) CefPostTask(TID_UI, base::Bind(&CefBrowserProcessHandler::OnContextInitialized, handler));
}

// The process's exit runs static destructors, WebKit's own among them (its inspector server),
// while the UI thread may still be dispatching the sources that use them. An exit handler
// registered once the engine runs parks the UI thread in a task first. A UI thread that is held
// elsewhere, such as by a client handler that blocks, touches nothing meanwhile, so the handler
// waits only a little for it.
constexpr auto kParkWait = std::chrono::milliseconds(500);

struct Parking {
  std::mutex mutex;
  std::condition_variable parked;
  bool isParked = false;  // guarded by mutex
};

Parking& parking() {
  static Parking* instance = new Parking;  // never destroyed: see the file comment
  return *instance;
}

void parkForever() {
  Parking& p = parking();
  std::unique_lock<std::mutex> lock(p.mutex);
  p.isParked = true;
  p.parked.notify_all();
  p.parked.wait(lock, [] { return false; });
}

void parkUiThreadAtExit() {
  if (onUiThread || !CefPostTask(TID_UI, base::Bind(&parkForever))) return;
  Parking& p = parking();
  std::unique_lock<std::mutex> lock(p.mutex);
  p.parked.wait_for(lock, kParkWait, [&] { return p.isParked; });
}

}  // namespace

GMainContext* uiContext() { return engine().context.load(); }

WebKitWebContext* webContext() { return engine().webContext; }

int frameRateOrDefault(int rate) { return rate > 0 ? rate : kDefaultFrameRate; }

void setRendererThreadCheck(bool (*isRendererThread)()) { rendererThreadCheck.store(isRendererThread); }

}  // namespace Nembra::engine

using Nembra::engine::engine;
using Nembra::engine::Stage;

bool CefInitialize(const CefMainArgs&, const CefSettings& settings, CefRefPtr<CefApp> application, void*) {
  auto& e = engine();
  // The multi-threaded loop is a Windows-only mode in CEF as well.
  if (settings.multi_threaded_message_loop || settings.external_message_pump) return false;
  Stage expected = Stage::NotStarted;
  if (!e.stage.compare_exchange_strong(expected, Stage::Running)) return false;  // once per process

  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  Nembra::engine::onUiThread = true;
  Nembra::engine::EngineEnvironment environment;
  Nembra::engine::startRemoteDebugging(settings.remote_debugging_port, environment);
  Nembra::engine::configureSandbox(!settings.no_sandbox, environment);
  Nembra::engine::prepareNormalExitMarks(environment);
  Nembra::engine::configureSoftwareRendering(environment);
  environment.apply();
  e.webContext = Nembra::engine::createWebContext(settings.browser_subprocess_path.ToString(), !settings.no_sandbox);
  if (!e.webContext) {
    Nembra::engine::onUiThread = false;
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    e.stage = Stage::ShutDown;
    return false;
  }
  e.context = context;
  e.app = application;
  e.tasks.open(context);
  Nembra::engine::postContextInitialized(application);
  std::atexit(Nembra::engine::parkUiThreadAtExit);
  return true;
}

void CefRunMessageLoop() {
  auto& e = engine();
  if (!Nembra::engine::onUiThread || e.stage != Stage::Running) return;
  GMainContext* context = e.context;
  // Not a GMainLoop: its quit is lost when it comes before the run; the flag is not.
  while (!e.quitRequested.load()) g_main_context_iteration(context, TRUE);
  e.tasks.close();
}

void CefQuitMessageLoop() {
  auto& e = engine();
  e.quitRequested = true;
  if (GMainContext* context = e.context.load()) g_main_context_wakeup(context);
}

void CefShutdown() {
  auto& e = engine();
  if (!Nembra::engine::onUiThread || e.stage != Stage::Running) return;
  e.tasks.close();
  e.app = nullptr;
  // The web context and the UI context stay: WebKit's own threads and sources still refer to
  // them until the process ends, and the engine cannot start twice in one process.
  g_main_context_pop_thread_default(e.context);
  Nembra::engine::onUiThread = false;
  e.stage = Stage::ShutDown;
}

// On Linux the device scale factor comes with each view's backend; a process has no DPI
// awareness to opt into.
void CefEnableHighDPISupport() {}

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) { return CefPostDelayedTask(threadId, task, 0); }

bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task, int64 delay_ms) {
  if (threadId != TID_UI) return false;
  return engine().tasks.post(std::move(task), delay_ms);
}

bool CefCurrentlyOn(CefThreadId threadId) {
  switch (threadId) {
    case TID_UI:
      return Nembra::engine::onUiThread;
    case TID_RENDERER: {
      auto check = Nembra::engine::rendererThreadCheck.load();
      return check && check();
    }
    default:
      return false;
  }
}
