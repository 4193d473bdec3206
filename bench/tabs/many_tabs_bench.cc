// Many animating tabs at once, the GL side uploading every tab once per 60 Hz application frame:
// frames per second per tab (delivered frames, and the page's own frame counter read back from
// each texture), total CPU of the process and its web processes, the UI thread's busy share, and
// the time from opening a tab to its first page frame while eight others animate. Prints
// figures; asserts nothing.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/tabs/tab_bench.h"
#include "include/wrapper/cef_closure_task.h"
#include "tests/support/http_server.h"
#include "tests/tabs/upload_spy.h"

namespace {

using Nembra::test::BenchTab;
using Nembra::test::Clock;
using Nembra::test::kRed;
using Nembra::test::kRedPage;
using Nembra::test::seconds;

constexpr auto kAppFrame = std::chrono::microseconds(16667);

// Counts its animation frames into the red and green of its background.
const char* kCountingPage =
    "<html><body style='margin:0'><script>let n = 0;"
    "function step() { n++; document.body.style.background = `rgb(${n & 255},${(n >> 8) & 255},0)`;"
    " requestAnimationFrame(step); } requestAnimationFrame(step);</script></body></html>";

int pageCounter(const TextureImage& i) { return static_cast<int>((i.argb(2, 2) >> 16 & 0xFF) | (i.argb(2, 2) & 0xFF00)); }

// utime + stime of a /proc stat file, in seconds.
double statCpu(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return 0;
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / sysconf(_SC_CLK_TCK);
}

// This process and its children (web and network processes), in CPU seconds.
double treeCpu() {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  double cpu = self.ru_utime.tv_sec + self.ru_stime.tv_sec + (self.ru_utime.tv_usec + self.ru_stime.tv_usec) / 1e6;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid; children >> pid;) cpu += statCpu("/proc/" + std::to_string(pid) + "/stat");
  }
  return cpu;
}

pid_t uiThreadId() {
  std::atomic<pid_t> tid{0};
  CefPostTask(TID_UI, [&tid] { tid = gettid(); });
  while (!tid) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return tid;
}

// Counts the uploads that brought a frame.
struct CountedTab : BenchTab {
  using BenchTab::BenchTab;
  size_t frames = 0;
  void upload() {
    upload_spy::take();
    tab->uploadFrame(texture);
    if (!upload_spy::take().empty()) ++frames;
  }
};

using Tabs = std::vector<std::unique_ptr<CountedTab>>;

// One application frame: every tab uploaded once, then the rest of the 60 Hz frame slept.
void appFrame(Tabs& tabs, Clock::time_point& next) {
  for (auto& t : tabs) t->upload();
  next += kAppFrame;
  std::this_thread::sleep_until(next);
}

void run(Tabs& tabs, Clock::duration length) {
  auto next = Clock::now();
  for (auto end = next + length; Clock::now() < end;) appFrame(tabs, next);
}

void manyTabs(Nembra::test::HttpServer& server, int count, int width, int height, pid_t uiThread) {
  Tabs tabs;
  for (int i = 0; i < count; ++i) tabs.push_back(std::make_unique<CountedTab>(server.url("/counting"), width, height));
  for (auto& t : tabs)
    if (!t->tab) return void(std::printf("%2d tabs %dx%d: a tab did not open\n", count, width, height));
  run(tabs, std::chrono::seconds(2));  // first frames, size changes, warm-up
  std::vector<int> counterBefore;
  for (auto& t : tabs) {
    counterBefore.push_back(pageCounter(readTexture(t->texture)));
    t->frames = 0;
  }
  const std::string uiStat = "/proc/self/task/" + std::to_string(uiThread) + "/stat";
  const double cpu0 = treeCpu(), ui0 = statCpu(uiStat);
  const auto start = Clock::now();
  run(tabs, std::chrono::seconds(5));
  const double elapsed = seconds(Clock::now() - start);
  const double cpu = treeCpu() - cpu0, ui = statCpu(uiStat) - ui0;
  std::vector<double> delivered, counted;
  for (size_t i = 0; i < tabs.size(); ++i) {
    delivered.push_back(tabs[i]->frames / elapsed);
    // The counter wraps at 65536 frames; 5 s stay far below.
    counted.push_back((pageCounter(readTexture(tabs[i]->texture)) - counterBefore[i] + 65536) % 65536 / elapsed);
  }
  std::sort(delivered.begin(), delivered.end());
  std::sort(counted.begin(), counted.end());
  std::printf("%2d tabs %4dx%-4d  fps per tab: uploaded min %5.1f median %5.1f max %5.1f, page counter min %5.1f "
              "median %5.1f  CPU %5.2f cores  UI thread busy %4.1f %%\n",
              count, width, height, delivered.front(), delivered[delivered.size() / 2], delivered.back(),
              counted.front(), counted[counted.size() / 2], cpu / elapsed, 100 * ui / elapsed);
}

// Each opening is made from this, the GL thread, between application frames.
void openWhileOthersAnimate(Nembra::test::HttpServer& server, int others, int runs) {
  Tabs tabs;
  for (int i = 0; i < others; ++i) tabs.push_back(std::make_unique<CountedTab>(server.url("/counting"), 640, 480));
  run(tabs, std::chrono::seconds(2));
  std::vector<double> opened, firstFrame;
  for (int r = 0; r < runs; ++r) {
    auto next = Clock::now();
    const auto start = Clock::now();
    auto tab = std::make_unique<CountedTab>(server.url("/red"), 640, 480);
    opened.push_back(1e3 * seconds(Clock::now() - start));
    if (!tab->tab) continue;
    for (auto end = start + std::chrono::seconds(20); Clock::now() < end;) {
      tab->upload();
      if (readTexture(tab->texture).argb(320, 240) == kRed) {
        firstFrame.push_back(1e3 * seconds(Clock::now() - start));
        break;
      }
      appFrame(tabs, next);
    }
  }
  std::sort(opened.begin(), opened.end());
  std::sort(firstFrame.begin(), firstFrame.end());
  if (firstFrame.empty()) return void(std::printf("open with %d tabs animating: no first frame\n", others));
  std::printf("open from the GL thread with %d tabs animating (640x480, %zu runs): openGLTab returns in median %.0f ms "
              "(max %.0f), first page frame in the texture median %.0f ms (min %.0f, max %.0f)\n",
              others, opened.size(), opened[opened.size() / 2], opened.back(), firstFrame[firstFrame.size() / 2],
              firstFrame.front(), firstFrame.back());
}

}  // namespace

int main() {
  SurfacelessGL gl;
  if (!Nembra::test::startRuntimeBeside(gl)) return 1;
  Nembra::test::HttpServer server;
  server.add("/counting", {kCountingPage});
  server.add("/red", {kRedPage});
  const pid_t uiThread = uiThreadId();
  std::printf("requestAnimationFrame page in every tab, each tab uploaded once per 60 Hz frame (5 s each), "
              "%u cores:\n", std::thread::hardware_concurrency());
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 720}})
    for (int count : {1, 4, 8, 16}) manyTabs(server, count, width, height, uiThread);
  openWhileOthersAnimate(server, 8, 7);
  return 0;
}
