/*
 * A mailbox with one slot per frame type, where frames leave by swap or exchange under the mutex.
 */
#include "tabs/frame_handover.h"

#include <utility>

namespace Nembra {

void FrameHandover::publish(TabFrame frame) {
  // Declared before the lock and so destroyed after it: a displaced or rejected frame is released
  // with the mutex free.
  std::optional<TabFrame> replaced(std::move(frame));
  std::lock_guard<std::mutex> lock(mutex_);
  if (!closed_) waiting_[replaced->type].swap(replaced);
}

std::optional<TabFrame> FrameHandover::take(cef_paint_element_type_t type) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(waiting_[type], std::nullopt);
}

void FrameHandover::handBack() {
  std::optional<TabFrame> view, popup;
  std::lock_guard<std::mutex> lock(mutex_);
  view.swap(waiting_[PET_VIEW]);
  popup.swap(waiting_[PET_POPUP]);
}

void FrameHandover::close() {
  {
    // This scope must end before handBack, which locks the same non-recursive mutex; a publish in
    // between already sees closed_.
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  handBack();
}

}  // namespace Nembra
