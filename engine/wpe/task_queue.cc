/*
 * Connects a mutex-guarded map of tasks, sorted by due time and then posting number, to a GLib
 * main context through a custom GSource. A post inserts its task and wakes the context, whose
 * prepare and check callbacks ask whether the first entry is due; dispatch then runs what is due.
 * Tasks execute and are released with the mutex unlocked, so they may use the queue themselves.
 */
#include "wpe/task_queue.h"

#include <glib.h>

namespace Nembra::engine {
namespace {

struct QueueSource {
  // Must stay the first member: GLib hands the callbacks a GSource*, which queueOf casts back to
  // the whole struct.
  GSource base;
  TaskQueue* queue;
};

TaskQueue* queueOf(GSource* source) { return reinterpret_cast<QueueSource*>(source)->queue; }

gboolean prepare(GSource* source, gint* timeoutMs) {
  // With 1500 microseconds left the timeout is (1500 + 999) / 1000 = 2 ms; -1 for an empty queue
  // sets no time limit.
  int64_t wait = queueOf(source)->timeUntilNext(g_source_get_time(source));
  // Round up: waking early would only spin through another empty iteration.
  *timeoutMs = wait < 0 ? -1 : static_cast<gint>((wait + 999) / 1000);
  return wait == 0;
}

gboolean check(GSource* source) { return queueOf(source)->timeUntilNext(g_source_get_time(source)) == 0; }

gboolean dispatch(GSource* source, GSourceFunc, gpointer) {
  queueOf(source)->runDueTasks(g_source_get_time(source));
  return G_SOURCE_CONTINUE;
}

GSourceFuncs queueSourceFuncs = {prepare, check, dispatch, nullptr, nullptr, nullptr};

}  // namespace

void TaskQueue::open(GMainContext* context) {
  source_ = g_source_new(&queueSourceFuncs, sizeof(QueueSource));
  reinterpret_cast<QueueSource*>(source_)->queue = this;
  g_source_set_name(source_, "nembra tasks");
  g_source_attach(source_, context);
  std::lock_guard<std::mutex> lock(mutex_);
  context_ = context;
}

void TaskQueue::close() {
  std::map<Key, CefRefPtr<CefTask>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    context_ = nullptr;
    dropped.swap(tasks_);
  }
  // Already null on a second close, as when CefShutdown follows a finished CefRunMessageLoop.
  if (source_) {
    g_source_destroy(source_);
    g_source_unref(source_);
    source_ = nullptr;
  }
  // Dropped outside the lock: a task's destructor may post again (and be refused).
}

bool TaskQueue::post(CefRefPtr<CefTask> task, int64_t delayMs) {
  if (!task) return false;
  int64_t due = g_get_monotonic_time() + (delayMs > 0 ? delayMs * 1000 : 0);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!context_) return false;  // the task's reference goes when the parameter does
  tasks_.emplace(Key(due, nextOrder_++), std::move(task));
  g_main_context_wakeup(context_);
  return true;
}

int64_t TaskQueue::timeUntilNext(int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (tasks_.empty()) return -1;
  int64_t due = tasks_.begin()->first.first;
  return due > now ? due - now : 0;
}

void TaskQueue::runDueTasks(int64_t now) {
  uint64_t end;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // If this is 5, a task posted during the round gets number 5 or higher and ends the loop on
    // reaching the front, even when due.
    end = nextOrder_;
  }
  for (;;) {
    CefRefPtr<CefTask> task;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto next = tasks_.begin();
      if (next == tasks_.end() || next->first.first > now || next->first.second >= end) return;
      task = std::move(next->second);
      tasks_.erase(next);
    }
    task->Execute();
  }
}

}  // namespace Nembra::engine
