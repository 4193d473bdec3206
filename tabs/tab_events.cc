/*
 * One mutex guards the queue and the closed flag. Closing refuses later events but keeps those
 * already queued, so a listener can still drain them.
 */
#include "tabs/tab_events.h"

#include <utility>

namespace Nembra {

void TabEvents::push(TabEvent event) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (isClosed) return;
    queue.push_back(std::move(event));
  }
  condition.notify_all();
}

std::vector<TabEvent> TabEvents::take(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex);
  // The predicate is tested before sleeping, so events pushed earlier return at once.
  condition.wait_for(lock, timeout, [this] { return isClosed || !queue.empty(); });
  std::vector<TabEvent> taken(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
  queue.clear();
  return taken;
}

void TabEvents::close() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    isClosed = true;
  }
  condition.notify_all();
}

bool TabEvents::closed() {
  std::lock_guard<std::mutex> lock(mutex);
  return isClosed;
}

}  // namespace Nembra
