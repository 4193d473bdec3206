// How often a page may hand URLs to the system's handler: a page's loop of openURL calls must
// not start a handler process per call. A call soon after the user's click or key goes through,
// once per such press; any other goes through only while fewer than kBurst went through in the
// last second. One per render process (one per tab), render thread only.
#ifndef NEMBRA_SCRIPT_OPEN_URL_LIMIT_H_
#define NEMBRA_SCRIPT_OPEN_URL_LIMIT_H_

#include <chrono>
#include <deque>
#include <optional>

namespace Nembra {

class OpenUrlLimit {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kBurst = 3;
  static constexpr std::chrono::milliseconds kWindow{1000};
  // How long after a press a call counts as the user's.
  static constexpr std::chrono::milliseconds kAfterInput{1000};

  // True when a call at `now` may start a handler; counts it then.
  bool allow(Clock::time_point now, std::optional<Clock::time_point> lastInput);

 private:
  std::deque<Clock::time_point> recent_;       // calls let through without a press, oldest first
  std::optional<Clock::time_point> usedInput_;  // the last press a call was let through for
};

}  // namespace Nembra

#endif  // NEMBRA_SCRIPT_OPEN_URL_LIMIT_H_
