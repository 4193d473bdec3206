#include "wpe/software_rendering.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "wpe/engine_environment.h"
#include "wpe/webkit_api.h"

namespace Nembra::engine {
namespace {

constexpr char kRasterThreads[] = "LP_NUM_THREADS";
// Mesa's own choice is one thread per CPU. In paired runs of bench/chromium (README), more than
// six gained nothing, and on two CPUs fewer than one per CPU lost frame rate and latency.
constexpr int kMostRasterThreads = 6;

// The CPUs this process may run on, as Mesa counts them for its own default.
int availableCpus() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

}  // namespace

int rasterThreadsFor(int cpus) { return std::clamp(cpus, 1, kMostRasterThreads); }

void configureSoftwareRendering(EngineEnvironment& environment) {
  if (getenv(kRasterThreads) || !renderingInSoftware()) return;
  environment.set(kRasterThreads, std::to_string(rasterThreadsFor(availableCpus())));
}

}  // namespace Nembra::engine
