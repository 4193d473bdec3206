// What the tab benches share: the runtime started beside a surfaceless GL context, and tabs
// opened as the Java side opens them, each with a texture of that context.
#ifndef NEMBRA_BENCH_TABS_TAB_BENCH_H_
#define NEMBRA_BENCH_TABS_TAB_BENCH_H_

#include <chrono>
#include <cstdint>
#include <string>

#include "tabs/gl_tab_client.h"
#include "tests/tabs/surfaceless_gl.h"

namespace Nembra::test {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A page whose first frame is known by its colour (kRed in the middle).
constexpr const char* kRedPage = "<html><body style='margin:0;background:#f00'></body></html>";
constexpr uint32_t kRed = 0xFFFF0000;

// Starts the runtime once the bench's GL context is current on this thread; false, said on
// stdout, when there is no such context and so nothing to measure.
bool startRuntimeBeside(const SurfacelessGL& gl);

// Opened from the thread whose GL context is current, which must stay current until the tab
// goes. tab is null when the browser never came within the opener's timeout.
struct BenchTab {
  BenchTab(const std::string& url, int width, int height);
  ~BenchTab();
  BenchTab(const BenchTab&) = delete;
  BenchTab& operator=(const BenchTab&) = delete;

  GLTabClient* tab;
  GLuint texture = 0;
};

}  // namespace Nembra::test

#endif  // NEMBRA_BENCH_TABS_TAB_BENCH_H_
