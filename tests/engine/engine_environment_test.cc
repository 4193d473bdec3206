/*
 * Checks how environment changes are computed, applied and published. The first test compares the
 * lists changedEnvironment returns, the second goes through EngineEnvironment to getenv, and the
 * third republishes the environment while other threads walk it. The last two alter the real
 * environment of the process and do not restore it.
 */
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "wpe/engine_environment.h"

extern char** environ;

namespace Nembra::engine {
namespace {

// The array borrows the strings' buffers, so the strings must outlive it and stay unmodified. The
// closing null marks the end, as in environ.
std::vector<char*> entriesOf(std::vector<std::string>& strings) {
  std::vector<char*> array;
  for (auto& s : strings) array.push_back(s.data());
  array.push_back(nullptr);
  return array;
}

TEST(EngineEnvironment, ChangesKeepEveryOtherEntryAndItsOrder) {
  using Changes = std::vector<EnvironmentChange>;
  struct Case {
    const char* what;
    std::vector<std::string> current;
    Changes changes;
    std::vector<std::string> expected;
  };
  // For the twice-held name, A=1, B=2, A=3 with A set to 9 gives A=9, B=2: the first entry takes
  // the value and the second is dropped.
  const Case cases[] = {
      {"a new name comes last", {"A=1", "B=2"}, {{"C", "3"}}, {"A=1", "B=2", "C=3"}},
      {"a set name keeps its place", {"A=1", "B=2"}, {{"A", "9"}}, {"A=9", "B=2"}},
      {"a removed name goes", {"A=1", "B=2", "C=3"}, {{"B", std::nullopt}}, {"A=1", "C=3"}},
      {"removing an absent name changes nothing", {"A=1"}, {{"B", std::nullopt}}, {"A=1"}},
      {"a name is not a prefix", {"AB=1", "A=2"}, {{"A", std::nullopt}}, {"AB=1"}},
      {"a value may hold =", {}, {{"A", "x=y"}}, {"A=x=y"}},
      {"an empty value is a value", {"A=1"}, {{"A", ""}}, {"A="}},
      {"the later change wins", {}, {{"A", "1"}, {"A", std::nullopt}, {"A", "2"}}, {"A=2"}},
      {"a twice-held name is set once", {"A=1", "B=2", "A=3"}, {{"A", "9"}}, {"A=9", "B=2"}},
      {"a twice-held name is removed wholly", {"A=1", "A=3"}, {{"A", std::nullopt}}, {}},
  };
  for (const auto& c : cases) {
    // A copy, because the cases are const and the array needs writable char pointers.
    std::vector<std::string> current = c.current;
    std::vector<char*> array = entriesOf(current);
    EXPECT_EQ(changedEnvironment(array.data(), c.changes), c.expected) << c.what;
  }
  EXPECT_EQ(changedEnvironment(nullptr, {{"A", "1"}}), std::vector<std::string>{"A=1"}) << "no environment at all";
}

TEST(EngineEnvironment, AppliedValuesReachGetenvAndSurviveALaterSetenv) {
  // Set first, so that the null result below proves a removal and not mere absence.
  setenv("NEMBRA_TEST_GONE", "1", 1);
  EngineEnvironment environment;
  environment.set("NEMBRA_TEST_SET", "a b=c");
  environment.remove("NEMBRA_TEST_GONE");
  environment.apply();
  EXPECT_STREQ(getenv("NEMBRA_TEST_SET"), "a b=c");
  EXPECT_EQ(getenv("NEMBRA_TEST_GONE"), nullptr);
  // glibc's own setenv must go on from the published array.
  setenv("NEMBRA_TEST_LATER", "2", 1);
  EXPECT_STREQ(getenv("NEMBRA_TEST_SET"), "a b=c");
  EXPECT_STREQ(getenv("NEMBRA_TEST_LATER"), "2");
  // PATH was never changed here, so it must come through from the inherited environment.
  EXPECT_NE(getenv("PATH"), nullptr);
}

// Readers walk the environment as getenv does while it is replaced again and again; a publish
// that freed or edited an array in place would let them read freed memory or torn entries.
TEST(EngineEnvironment, ReadersOnOtherThreadsNeverSeeAHalfChangedEnvironment) {
  std::vector<std::string> base;
  for (char** entry = environ; *entry; ++entry) base.emplace_back(*entry);
  base.push_back("NEMBRA_TEST_ROUND=0");
  // Published before the readers start, so that even their first walk must find the entry.
  publishEnvironment(base);
  std::atomic<bool> stop{false};
  std::atomic<long> torn{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r)
    readers.emplace_back([&] {
      while (!stop.load()) {
        bool seen = false;
        // The array pointer is loaded once per walk, so a walk stays on one array even if environ
        // is replaced meanwhile.
        for (char** entry = __atomic_load_n(&environ, __ATOMIC_ACQUIRE); *entry; ++entry)
          if (strncmp(*entry, "NEMBRA_TEST_ROUND=", 18) == 0) seen = strlen(*entry) > 18 || seen;
        if (!seen) ++torn;
      }
    });
  for (int round = 1; round < 2000; ++round) {
    // Rewrites a string handed to the previous publish, so the published entries must not point
    // into base.
    base.back() = "NEMBRA_TEST_ROUND=" + std::to_string(round);
    publishEnvironment(base);
  }
  stop = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_STREQ(getenv("NEMBRA_TEST_ROUND"), "1999");
}

}  // namespace
}  // namespace Nembra::engine
