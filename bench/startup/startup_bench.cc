// Start-up of the runtime: time from initializeCEF to its return and to the end of the App's
// OnContextInitialized, and the process's memory and threads once it is up. The runtime starts
// once per process, so each run is a fresh process. Prints figures; asserts nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "include/wrapper/cef_closure_task.h"
#include "runtime/runtime_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

long statusField(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}

// One run: prints "returned_ms context_ms rss_before_kb rss_after_kb threads".
int measureOnce() {
  long rssBefore = statusField("VmRSS:");
  auto start = Clock::now();
  initializeCEF();
  auto returned = Clock::now();
  // OnContextInitialized is the loop's first task: a task posted now runs right after it.
  std::promise<Clock::time_point> contextDone;
  CefPostTask(TID_UI, base::Closure([&] { contextDone.set_value(Clock::now()); }));
  auto context = contextDone.get_future().get();
  auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
  std::printf("%.2f %.2f %ld %ld %ld\n", ms(returned), ms(context), rssBefore, statusField("VmRSS:"),
              statusField("Threads:"));
  std::fflush(stdout);
  _exit(0);
}

std::string selfPath() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return measureOnce();
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  std::vector<double> returned, context, rssBefore, rssAfter, threads;
  for (int i = 0; i < runs; ++i) {
    std::string command = selfPath() + " --once";
    FILE* child = popen(command.c_str(), "r");
    double r, c, b, a, t;
    if (!child || std::fscanf(child, "%lf %lf %lf %lf %lf", &r, &c, &b, &a, &t) != 5) {
      std::fprintf(stderr, "run %d failed\n", i);
      if (child) pclose(child);
      return 1;
    }
    pclose(child);
    returned.push_back(r);
    context.push_back(c);
    rssBefore.push_back(b / 1024);
    rssAfter.push_back(a / 1024);
    threads.push_back(t);
  }
  std::printf("runtime start-up, median of %d fresh processes\n", runs);
  std::printf("  initializeCEF returned        %8.2f ms (min %.2f, max %.2f)\n", median(returned),
              *std::min_element(returned.begin(), returned.end()), *std::max_element(returned.begin(), returned.end()));
  std::printf("  OnContextInitialized done     %8.2f ms (min %.2f, max %.2f)\n", median(context),
              *std::min_element(context.begin(), context.end()), *std::max_element(context.begin(), context.end()));
  std::printf("  RSS before / when up          %8.1f / %.1f MB (+%.1f MB)\n", median(rssBefore), median(rssAfter),
              median(rssAfter) - median(rssBefore));
  std::printf("  threads when up               %8.0f\n", median(threads));
  return 0;
}
