// The handshake between openGLTabNative and the tab's first OnAfterCreated.
#ifndef NEMBRA_TABS_CREATION_WAITER_H_
#define NEMBRA_TABS_CREATION_WAITER_H_

#include <condition_variable>
#include <mutex>

namespace Nembra {

// Shared by the opener and its tab (std::shared_ptr), so that an OnAfterCreated that comes after
// the opener gave up still finds a live waiter. mutex guards abandoned; the opener holds it
// from before the creation is posted until its wait releases it.
struct CreationWaiter {
  std::mutex mutex;
  std::condition_variable condition;
  // Set by an opener whose wait timed out: the browser, should it still come, is closed at once.
  bool abandoned = false;
};

}  // namespace Nembra

#endif  // NEMBRA_TABS_CREATION_WAITER_H_
