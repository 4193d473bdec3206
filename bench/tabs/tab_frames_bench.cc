// Frames into the texture: fps and CPU per frame for a requestAnimationFrame page with the GL
// side uploading every frame, time from opening a tab to its first page frame in the texture,
// and pixel bytes the library copies per frame. Prints figures; asserts nothing.
#include <jni.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <thread>

#include "bench/tabs/tab_bench.h"
#include "tests/support/http_server.h"
#include "tests/tabs/upload_spy.h"

namespace {

using Nembra::test::BenchTab;
using Nembra::test::Clock;
using Nembra::test::kRed;
using Nembra::test::kRedPage;
using Nembra::test::seconds;

const char* kAnimatedPage =
    "<html><body style='margin:0'><script>let n = 0;"
    "function step() { document.body.style.background = 'rgb(' + (n++ % 256) + ',80,160)';"
    " requestAnimationFrame(step); } requestAnimationFrame(step);</script></body></html>";
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Bytes of uploads whose pixels did not come from a shared mapping (the engine's buffer), by
// distinct pointer, so /proc/self/maps is read once per buffer the engine hands out.
struct CopyCheck {
  std::set<const void*> engineBuffers;
  double copiedBytes = 0;
  void add(const std::vector<upload_spy::Upload>& uploads) {
    for (const auto& u : uploads) {
      if (engineBuffers.count(u.pixels)) continue;
      if (upload_spy::isShared(u.mapping)) engineBuffers.insert(u.pixels);
      else copiedBytes += 4.0 * u.width * u.height;
    }
  }
};

// The GL side as a render loop polls it: one uploadFrame, then a short sleep.
struct Pumped {
  size_t frames = 0;
  double uploadSeconds = 0;  // wall time inside uploadFrame calls that uploaded
  CopyCheck copies;
};

Pumped pump(BenchTab& t, Clock::duration length) {
  Pumped p;
  for (auto end = Clock::now() + length; Clock::now() < end;) {
    const auto before = Clock::now();
    t.tab->uploadFrame(t.texture);
    const auto after = Clock::now();
    std::vector<upload_spy::Upload> uploads = upload_spy::take();
    if (!uploads.empty()) p.uploadSeconds += seconds(after - before);
    p.frames += uploads.size();
    p.copies.add(uploads);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return p;
}

void animated(Nembra::test::HttpServer& server, int width, int height) {
  BenchTab t(server.url("/animated"), width, height);
  if (!t.tab) return void(std::printf("%dx%d: no tab\n", width, height));
  pump(t, std::chrono::seconds(1));  // size change and warm-up
  const double cpu0 = processCpuSeconds(), gl0 = threadCpuSeconds();
  const auto start = Clock::now();
  Pumped p = pump(t, std::chrono::seconds(5));
  const double elapsed = seconds(Clock::now() - start);
  const double perFrame = 1e3 / std::max<size_t>(p.frames, 1);
  const double gl = threadCpuSeconds() - gl0, others = processCpuSeconds() - cpu0 - gl;
  std::printf("%4dx%-4d  %5.1f fps  UI process without the GL thread %5.2f ms CPU/frame, GL thread %5.2f ms "
              "CPU/frame (upload %5.2f ms)  copied %.0f bytes/frame  (%zu frames, %zu engine buffers)\n",
              width, height, p.frames / elapsed, others * perFrame, gl * perFrame, p.uploadSeconds * perFrame,
              p.copies.copiedBytes / std::max<size_t>(p.frames, 1), p.frames, p.copies.engineBuffers.size());
}

void firstFrame(Nembra::test::HttpServer& server, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    BenchTab t(server.url("/red"), 640, 480);
    if (!t.tab) continue;
    for (auto end = start + std::chrono::seconds(20); Clock::now() < end;) {
      t.tab->uploadFrame(t.texture);
      upload_spy::take();
      TextureImage image = readTexture(t.texture);
      if (image.argb(320, 240) == kRed) {
        ms.push_back(1e3 * seconds(Clock::now() - start));
        break;
      }
    }
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return void(std::printf("open to first page frame: never\n"));
  std::printf("open to first page frame in the texture (640x480): median %.0f ms, min %.0f, max %.0f (%zu runs)\n",
              ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
}

}  // namespace

int main() {
  SurfacelessGL gl;
  if (!Nembra::test::startRuntimeBeside(gl)) return 1;
  Nembra::test::HttpServer server;
  server.add("/animated", {kAnimatedPage});
  server.add("/red", {kRedPage});
  std::printf("requestAnimationFrame page, the GL side uploading every frame (5 s each):\n");
  animated(server, 1280, 720);
  animated(server, 1920, 1080);
  firstFrame(server, 7);
  return 0;
}
