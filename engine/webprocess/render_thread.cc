#include "webprocess/render_thread.h"

#include <atomic>
#include <thread>

#include "wpe/ui_thread.h"

namespace Nembra::engine {
namespace {

// Written once on the web process's main thread, before any other thread asks.
std::atomic<bool> marked{false};
std::thread::id renderThread;

bool isRenderThread() { return marked.load(std::memory_order_acquire) && std::this_thread::get_id() == renderThread; }

}  // namespace

void markRenderThread() {
  renderThread = std::this_thread::get_id();
  marked.store(true, std::memory_order_release);
  setRendererThreadCheck(&isRenderThread);
}

bool onRenderThread() { return isRenderThread(); }

}  // namespace Nembra::engine
