/*
 * Admits a call on a fresh, unused press, or else by a sliding window over earlier admissions.
 */
#include "script/open_url_limit.h"

namespace Nembra {

bool OpenUrlLimit::allow(Clock::time_point now, std::optional<Clock::time_point> lastInput) {
  if (lastInput && lastInput != usedInput_ && now - *lastInput <= kAfterInput) {
    usedInput_ = lastInput;
    return true;
  }
  while (!recent_.empty() && now - recent_.front() >= kWindow) recent_.pop_front();
  // After admissions at 0, 400 and 800 ms, a call at 900 is refused; at 1000 the first has expired
  // and it passes.
  if (static_cast<int>(recent_.size()) >= kBurst) return false;
  recent_.push_back(now);
  return true;
}

}  // namespace Nembra
