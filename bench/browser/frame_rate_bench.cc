// Frames per second, CPU per frame and the web process's memory for always-animating pages whose
// OnPaint returns at once, at two view sizes: what the engine's pacing leaves of such a page, on
// the WebKit this was built with. One figure a line, "name<TAB>value", so that runs on two
// engines can be joined side by side (compare-engines.sh).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_client.h"
#include "tests/support/engine_thread.h"
#include "tests/support/web_processes.h"

namespace {

// A colour change on every animation frame: the cheapest page that always has a frame to paint.
const char kColourPage[] =
    "data:text/html,<body style='margin:0'><script>let n=0;function step(){"
    "document.body.style.background=n++%252?'%23123456':'%23654321';requestAnimationFrame(step);}"
    "requestAnimationFrame(step);</script></body>";
// A 2D canvas redrawn whole on every animation frame, as the Chromium bench's page is.
const std::string kCanvasPage = "file://" NEMBRA_BENCH_STAMP_PAGE;

class CountingClient : public CefClient, public CefLifeSpanHandler, public CefRenderHandler {
 public:
  CountingClient(int width, int height) : width_(width), height_(height) {}
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> lock(mutex_);
    browser_ = browser;
    changed_.notify_all();
  }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    std::lock_guard<std::mutex> lock(mutex_);
    browser_ = nullptr;
    closed_ = true;
    changed_.notify_all();
  }
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, width_, height_);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int width, int height) override {
    if (width == width_ && height == height_) frames_.fetch_add(1);
  }

  CefRefPtr<CefBrowser> waitForBrowser() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return browser_ != nullptr; });
    return browser_;
  }
  void waitForClose() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return closed_; });
  }
  int frames() const { return frames_.load(); }

 private:
  const int width_, height_;
  std::atomic<int> frames_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  CefRefPtr<CefBrowser> browser_;  // guarded by mutex_
  bool closed_ = false;            // guarded by mutex_
  IMPLEMENT_REFCOUNTING(CountingClient);
};

double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of the web processes.
double webProcessSeconds() {
  double seconds = 0;
  const double ticks = sysconf(_SC_CLK_TCK);
  for (pid_t pid : Nembra::test::webProcesses()) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    seconds += (utime + stime) / ticks;
  }
  return seconds;
}

// Proportional set size of the web processes, in MB: what one tab's page costs the machine.
double webProcessPssMb() {
  double kb = 0;
  for (pid_t pid : Nembra::test::webProcesses()) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string key; rollup >> key;) {
      double value;
      if (key == "Pss:" && rollup >> value) kb += value;
    }
  }
  return kb / 1024;
}

void figure(const std::string& name, double value) { printf("%s\t%.1f\n", name.c_str(), value); }

void measure(const char* pageName, const std::string& url, int width, int height, double seconds) {
  CefRefPtr<CountingClient> client = new CountingClient(width, height);
  CefWindowInfo windowInfo;
  windowInfo.SetAsWindowless(nullptr);
  CefBrowserHost::CreateBrowser(windowInfo, client, url, CefBrowserSettings(), nullptr);
  CefRefPtr<CefBrowser> browser = client->waitForBrowser();
  const std::string name = std::string(pageName) + " " + std::to_string(width) + "x" + std::to_string(height) + ", ";
  if (!browser) {
    fprintf(stderr, "%sno browser\n", name.c_str());
    return;
  }
  // Warm up: the web process starts and the first frames settle.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const int framesBefore = client->frames();
  const double uiBefore = processSeconds(), webBefore = webProcessSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int frames = client->frames() - framesBefore;
  const double ui = processSeconds() - uiBefore, web = webProcessSeconds() - webBefore;
  figure(name + "frames/s", frames / elapsed);
  figure(name + "web process CPU/frame (ms)", frames ? 1000 * web / frames : 0.0);
  figure(name + "web process (% of a core)", 100 * web / elapsed);
  figure(name + "UI process CPU/frame (ms)", frames ? 1000 * ui / frames : 0.0);
  figure(name + "web process PSS (MB)", webProcessPssMb());
  browser->GetHost()->CloseBrowser(true);
  client->waitForClose();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::stod(argv[1]) : 5;
  Nembra::test::EngineThread engine;
  if (!engine.start()) {
    fprintf(stderr, "the engine did not start\n");
    return 1;
  }
  printf("engine\tWPE WebKit %s\n", NEMBRA_WEBKIT_VERSION);
  printf("seconds per figure\t%.0f\n", seconds);
  for (const auto& [name, url] : {std::pair<const char*, std::string>{"colour", kColourPage}, {"canvas", kCanvasPage}}) {
    measure(name, url, 1280, 720, seconds);
    measure(name, url, 1920, 1080, seconds);
  }
  return 0;
}
