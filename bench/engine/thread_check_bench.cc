// What a thread check (CEF_REQUIRE_*) costs on the path that ships: the rule kept, the call on
// its own thread. Prints nanoseconds per check, beside an empty loop of the same length.
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/engine_thread.h"
#include "include/wrapper/cef_helpers.h"
#include "webprocess/render_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// A call that the compiler must keep, as a check's caller does.
[[gnu::noinline]] void empty(int i) { asm volatile("" : : "r"(i) : "memory"); }
[[gnu::noinline]] void checkedUi(int i) {
  CEF_REQUIRE_UI_THREAD();
  empty(i);
}
[[gnu::noinline]] void checkedRenderer(int i) {
  CEF_REQUIRE_RENDERER_THREAD();
  empty(i);
}

double nanosecondsPerCall(void (*call)(int), int calls) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) call(i);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

void report(const char* name, void (*checked)(int), int calls) {
  nanosecondsPerCall(checked, calls / 10);  // warm up
  const double base = nanosecondsPerCall(empty, calls);
  const double with = nanosecondsPerCall(checked, calls);
  printf("%-28s %6.2f ns per call, %6.2f ns without the check: %5.2f ns per check\n", name, with, base, with - base);
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::stoi(argv[1]) : 100000000;
  Nembra::test::EngineThread engine;
  if (!engine.start()) {
    fprintf(stderr, "the engine did not start\n");
    return 1;
  }
  printf("%d calls each\n", calls);
  Nembra::test::runOnUi([calls] { report("CEF_REQUIRE_UI_THREAD", checkedUi, calls); });
  engine.stop();
  // This process's main thread plays the web process's, as the web extension marks it there.
  Nembra::engine::markRenderThread();
  report("CEF_REQUIRE_RENDERER_THREAD", checkedRenderer, calls);
  return 0;
}
