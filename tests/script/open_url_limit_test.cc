// How often a page may start the URL handler, on a made-up clock.
#include <gtest/gtest.h>

#include "script/open_url_limit.h"

namespace {

using Nembra::OpenUrlLimit;

TEST(OpenUrlLimit, ABurstPerSecondAndOneCallPerUserPress) {
  const OpenUrlLimit::Clock::time_point start{};
  struct Step {
    int atMs;
    int lastPressMs;  // -1: none yet
    bool allowed;
    const char* what;
  };
  // Calls at 0, 1 and 2 fill the burst. Those at 500 and 600 ride on a press and take no place in
  // it: otherwise 1, 2, 500 and 600 would block the call at 1000. A call exactly 1000 ms old no
  // longer counts.
  const Step steps[] = {
      {0, -1, true, "first of the burst"},
      {1, -1, true, "second"},
      {2, -1, true, "third"},
      {3, -1, false, "beyond the burst"},
      {500, 490, true, "right after a press, whatever the burst"},
      {501, 490, false, "once per press"},
      {600, 550, true, "a new press"},
      {999, 550, false, "a used press counts for nothing, and the burst's second is not over"},
      {1000, 550, true, "the first call's second is over"},
      {1000, 550, false, "the second call's is not"},
      {1001, 550, true, "now it is"},
      {1001, 0, false, "a press more than a second ago counts for nothing"},
  };
  // One limit lives through all the steps, so a row's outcome rests on the rows above it.
  OpenUrlLimit limit;
  for (const Step& s : steps) {
    // Stays empty for -1, which differs from a press at 0.
    std::optional<OpenUrlLimit::Clock::time_point> press;
    if (s.lastPressMs >= 0) press = start + std::chrono::milliseconds(s.lastPressMs);
    EXPECT_EQ(limit.allow(start + std::chrono::milliseconds(s.atMs), press), s.allowed) << s.what << " at " << s.atMs;
  }
}

}  // namespace
