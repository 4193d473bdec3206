// What the engine sets for software rendering changes how much CPU a frame costs, never its
// pixels. Each case runs this program again in capture mode, in an engine process of its own
// (the web processes take their settings from the environment the engine starts with): it shows
// a fixed page and writes the page's settled frame and the web process's rasteriser threads.
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "browser_test_support.h"
#include "tests/support/http_server.h"
#include "wpe/software_rendering.h"
#include "wpe/webkit_api.h"

extern char** environ;

namespace Nembra::test {
namespace {

// Layers that the compositor draws with llvmpipe (a rotated one, a 3-D one, a translucent one,
// a canvas), over what the page paints itself: gradients, rounded corners, a shadow, text.
const char kFixture[] = R"html(<html><body style="margin:0;background:#fff">
<div style="position:absolute;left:20px;top:20px;width:300px;height:200px;border-radius:24px;
  background:linear-gradient(45deg,#f00,#00f);box-shadow:0 8px 24px rgba(0,0,0,.5)"></div>
<div style="position:absolute;left:360px;top:40px;width:200px;height:150px;background:rgba(0,160,80,.6);
  transform:rotate(17deg);will-change:transform"></div>
<div style="position:absolute;left:100px;top:250px;width:240px;height:120px;opacity:.7;
  background:radial-gradient(circle,#ff0,#0a0);transform:perspective(400px) rotateY(30deg)"></div>
<p style="position:absolute;left:380px;top:250px;margin:0;font:24px serif">Nembra 0123 &Aring;&Eacute;</p>
<canvas id="c" width="200" height="100" style="position:absolute;left:400px;top:290px"></canvas>
<script>
const g = document.getElementById("c").getContext("2d");
g.fillStyle = "#369"; g.beginPath(); g.arc(100, 50, 45, 0, 7); g.fill();
requestAnimationFrame(() => requestAnimationFrame(() => { document.title = "ready"; }));
</script></body></html>)html";

constexpr int kWidth = 640, kHeight = 400;

// Distinct llvmpipe thread names ("llvmpipe-0" ...) in this process's children: the count of
// rasteriser threads that each GL context of a web process runs.
int rasterThreadsOfChildren() {
  std::set<std::string> names;
  const std::string self = std::to_string(getpid());
  for (const auto& proc : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(proc.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state, parent;
    fields >> state >> parent;
    if (parent != self) continue;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator(proc.path() / "task", ignored)) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0) names.insert(name);
    }
  }
  return int(names.size());
}

// Capture mode: the fixture's frame once the page has settled (no new frame for a while).
int capture(const std::string& out) {
  EngineThread engine;  // stopped before this returns, so it need not outlive the statics
  if (!engine.start()) return 1;
  HttpServer server;
  server.add("/fixture", {kFixture});
  CefRefPtr<RecordingClient> client = new RecordingClient;
  client->setViewRect(CefRect(0, 0, kWidth, kHeight));
  client->setKeepFrames(true);
  auto browser = client->create(server.url("/fixture"));
  if (!browser || !client->waitFor([&] { return !client->titles.empty() && client->titles.back() == "ready"; })) {
    fprintf(stderr, "the fixture did not load\n");
    return 1;
  }
  for (int before = -1, now = 0; now != before;) {
    before = client->read<int>([&] { return client->frames; });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    now = client->read<int>([&] { return client->frames; });
  }
  const int threads = rasterThreadsOfChildren();
  std::vector<uint8_t> frame = client->read<std::vector<uint8_t>>([&] { return client->lastFrame; });
  client->close(browser);
  engine.stop();
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(frame.data()), frame.size());
  std::ofstream(out + ".threads") << threads;
  return frame.size() == size_t(kWidth) * kHeight * 4 ? 0 : 1;
}

struct Capture {
  std::vector<uint8_t> frame;
  int threads = -1;
};

// The CPUs this process may run on: the first `count` of them, or all for 0.
cpu_set_t cpusOf(int count) {
  cpu_set_t all, chosen;
  sched_getaffinity(0, sizeof all, &all);
  if (count == 0) return all;
  CPU_ZERO(&chosen);
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&chosen) < count; ++cpu)
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &chosen);
  return chosen;
}

// Runs capture mode in a new process on `cpus` CPUs (0: all), whose environment is this one's
// without LP_NUM_THREADS, plus `setting` when it is not empty.
Capture captureWith(const std::string& setting, int cpus) {
  const std::string out = std::filesystem::temp_directory_path() / ("nembra-frame-" + std::to_string(getpid()));
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e)
    if (strncmp(*e, "LP_NUM_THREADS=", 15) != 0) entries.emplace_back(*e);
  if (!setting.empty()) entries.push_back(setting);
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe"), mode = "--capture";
  std::string file = out;
  char* argv[] = {self.data(), mode.data(), file.data(), nullptr};
  pid_t child;
  Capture result;
  // The child takes the affinity of the thread that spawns it; this program runs no other thread.
  const cpu_set_t all = cpusOf(0), chosen = cpusOf(cpus);
  sched_setaffinity(0, sizeof chosen, &chosen);
  const int spawned = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data());
  sched_setaffinity(0, sizeof all, &all);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::ifstream in(out, std::ios::binary);
    result.frame.assign(std::istreambuf_iterator<char>(in), {});
    std::ifstream(out + ".threads") >> result.threads;
  }
  std::filesystem::remove(out);
  std::filesystem::remove(out + ".threads");
  return result;
}

TEST(SoftwareRendering, AFixedPageIsByteIdenticalWithAndWithoutTheSettings) {
  if (!engine::renderingInSoftware()) GTEST_SKIP() << "the web processes render on a GPU here";
  const cpu_set_t all = cpusOf(0), two = cpusOf(2);
  const int cpus = CPU_COUNT(&all);
  struct Case {
    std::string setting;  // the user's LP_NUM_THREADS; empty: none, so the engine's settings apply
    int cpus;             // CPUs the process may run on; 0: all
    int threads;          // rasteriser threads each GL context of the web process runs
  };
  const Case cases[] = {
      {"", 0, engine::rasterThreadsFor(cpus)},
      {"", 2, engine::rasterThreadsFor(CPU_COUNT(&two))},  // the CPUs counted are those it may use
      {"LP_NUM_THREADS=" + std::to_string(cpus), 0, cpus},  // Mesa's own default: one per CPU
      {"LP_NUM_THREADS=0", 0, 0},  // no rasteriser threads: the context's own thread draws
  };
  const Capture reference = captureWith(cases[0].setting, cases[0].cpus);
  ASSERT_EQ(reference.frame.size(), size_t(kWidth) * kHeight * 4) << "no frame of the fixture";
  std::set<uint32_t> colours;
  for (size_t i = 0; i < reference.frame.size(); i += 4) {
    uint32_t pixel;
    memcpy(&pixel, &reference.frame[i], 4);
    colours.insert(pixel);
  }
  EXPECT_GT(colours.size(), 1000u) << "the frame does not show the fixture";
  for (const Case& c : cases) {
    SCOPED_TRACE((c.setting.empty() ? "the engine's settings" : c.setting) + " on " +
                 (c.cpus ? std::to_string(c.cpus) : "all") + " CPUs");
    const Capture capture = &c == cases ? reference : captureWith(c.setting, c.cpus);
    EXPECT_EQ(c.threads, capture.threads);
    ASSERT_EQ(reference.frame.size(), capture.frame.size());
    size_t first = 0;
    while (first < capture.frame.size() && capture.frame[first] == reference.frame[first]) ++first;
    EXPECT_EQ(first, capture.frame.size()) << "first differing pixel: x " << first / 4 % kWidth << ", y "
                                           << first / 4 / kWidth;
  }
}

}  // namespace
}  // namespace Nembra::test

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--capture") == 0) return Nembra::test::capture(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
