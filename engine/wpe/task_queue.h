// The UI thread's queue of posted tasks: one GSource on the UI thread's context that runs each
// task once it is due; tasks due at the same time run in the order they were posted.
#ifndef NEMBRA_ENGINE_WPE_TASK_QUEUE_H_
#define NEMBRA_ENGINE_WPE_TASK_QUEUE_H_

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "include/cef_task.h"

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace Nembra::engine {

// post() may be called on any thread; open(), close() and the source's callbacks run on the
// UI thread. Lifetime: one per process, on the heap, never destroyed (see ui_thread.cc).
class TaskQueue {
 public:
  // Attaches the queue's source to the context and starts accepting tasks.
  void open(GMainContext* context);
  // Stops accepting and drops every queued task with its references.
  void close();
  // False, with the task dropped, unless the queue is open. delayMs below 0 counts as 0.
  bool post(CefRefPtr<CefTask> task, int64_t delayMs);

  // For the source's callbacks. Times are monotonic microseconds.
  // Microseconds until the next task is due (0: due now), or -1 when none is queued.
  int64_t timeUntilNext(int64_t now);
  // Runs the tasks that were due and queued when the call began; tasks they post wait for
  // the next round, so a task that posts itself cannot starve the context's other sources.
  void runDueTasks(int64_t now);

 private:
  using Key = std::pair<int64_t, uint64_t>;  // due time, posting order

  std::mutex mutex_;
  std::map<Key, CefRefPtr<CefTask>> tasks_;  // guarded by mutex_
  uint64_t nextOrder_ = 0;                   // guarded by mutex_
  GMainContext* context_ = nullptr;          // guarded by mutex_; non-null while open
  GSource* source_ = nullptr;                // UI thread only
};

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_TASK_QUEUE_H_
