// The engine's real web processes: they load NembraHost.so, reach the App's OnContextCreated
// in every frame, and run the page functions. One runtime for the whole test process.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "client/browser_client.h"
#include "http_server.h"
#include "include/cef_browser.h"
#include "recording_opener.h"
#include "runtime/exports.h"

namespace {

RecordingOpener* opener = nullptr;

// Counts the frames a tab gets; otherwise a plain client.
class TestTab : public BrowserClient {
 public:
  std::atomic<int> paints{0};

  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, 320, 240);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {
    ++paints;
  }
};

template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 30000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

CefRefPtr<TestTab> openTab(const std::string& url) {
  CefRefPtr<TestTab> tab(new TestTab);
  CefWindowInfo info;
  info.SetAsWindowless(nullptr);
  EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, tab.get(), url, CefBrowserSettings(), nullptr));
  EXPECT_TRUE(eventually([&] { return tab->currentBrowser() != nullptr; }));
  return tab;
}

void load(CefRefPtr<TestTab> tab, const std::string& url) { tab->currentBrowser()->GetMainFrame()->LoadURL(url); }

// The engine's live web processes that are children of this process (a zombie has ended).
std::set<pid_t> webProcesses() {
  std::set<pid_t> pids;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    pid_t pid = atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos || line.find("(WPEWebProcess)") == std::string::npos) continue;
    if (line.compare(close + 2, 1, "Z") != 0 && atoi(line.c_str() + close + 4) == getpid()) pids.insert(pid);
  }
  if (proc) closedir(proc);
  return pids;
}

// The script every page under test shares: reports reach the server that is given.
std::string reporter(const HttpServer& server) {
  return "<script>function report(m) { return fetch('" + server.url("/report?") +
         "' + m.replace(/[^A-Za-z0-9]/g, '_'), {mode: 'no-cors'}); }\n"
         "function attempt(f) { try { return String(f()); } catch (e) { return 'throws ' + e.message; } }</script>";
}

class Runtime : public ::testing::Environment {
 public:
  void SetUp() override {
    // Web processes inherit PATH, so the recording xdg-open must be in place before they start.
    opener = new RecordingOpener;
    ASSERT_EQ(manageChildProcess(), -1);
    initializeCEF();
  }
};

const auto* const runtime = ::testing::AddGlobalTestEnvironment(new Runtime);

TEST(WebProcess, ManageChildProcessAnswersMinusOneOutsideAWebProcess) {
  EXPECT_EQ(manageChildProcess(), -1);
  EXPECT_EQ(getApp() != nullptr, true);
}

TEST(WebProcess, CloseTabEndsOnlyItsWebProcessAndTheTabLoadsAgain) {
  HttpServer server;
  server.serve("/plain.html", reporter(server) + "<script>report('plain ' + location.search.slice(1))</script>");
  // Waits so that the test can find the process before it goes.
  server.serve("/closer.html", reporter(server) + R"(<script>
      report('closer ready');
      setTimeout(() => { closeTab(1, 2); report('closer survived'); }, 1500);
    </script>)");

  CefRefPtr<TestTab> other = openTab(server.url("/plain.html?first"));
  ASSERT_TRUE(server.waitFor("/report?plain_first"));
  CefRefPtr<TestTab> closer = openTab(server.url("/closer.html"));
  ASSERT_TRUE(server.waitFor("/report?closer_ready"));
  // WebKit may have started the closer's process before its tab (a prewarmed one), so the
  // process is found as the one of the live ones that ends. WebKit reaps it; its exit status
  // is checked where the test owns the process (the script tests).
  std::set<pid_t> live = webProcesses();
  std::set<pid_t> ended;
  EXPECT_TRUE(eventually([&] {
    std::set<pid_t> now = webProcesses();
    for (pid_t pid : live)
      if (!now.count(pid)) ended.insert(pid);
    return !ended.empty();
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (pid_t pid : webProcesses()) ended.erase(pid);
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(server.count("/report?closer_survived"), 0u);

  load(other, server.url("/plain.html?second"));
  EXPECT_TRUE(server.waitFor("/report?plain_second"));
  int paintsBefore = closer->paints;
  load(closer, server.url("/plain.html?reborn"));
  EXPECT_TRUE(server.waitFor("/report?plain_reborn"));
  EXPECT_TRUE(eventually([&] { return closer->paints > paintsBefore; }));
  other->currentBrowser()->GetHost()->CloseBrowser(true);
  closer->currentBrowser()->GetHost()->CloseBrowser(true);
}

TEST(WebProcess, EveryFrameGetsThePageFunctionsAndOpenUrlReachesXdgOpen) {
  HttpServer main, other;
  main.serve("/frames.html", reporter(main) + R"(<script>
      report('main ' + typeof openURL + ' ' + typeof closeTab + ' ' +
             attempt(() => openURL('https://example.test/a b?x=1&y=\u00fc')) + ' ' +
             attempt(() => openURL(1)) + ' ' + attempt(() => openURL('HTTPS://x')));
    </script>
    <iframe srcdoc="<script>parent.report('srcdoc ' + typeof openURL + ' ' + typeof closeTab)</script>"></iframe>
    <iframe src=")" + main.url("/same.html") + R"("></iframe>
    <iframe src=")" + other.url("/cross.html") + R"("></iframe>)");
  main.serve("/same.html", reporter(main) + "<script>report('same ' + typeof openURL + ' ' + typeof closeTab)</script>");
  other.serve("/cross.html", reporter(other) + R"(<script>
      report('cross ' + typeof openURL + ' ' + typeof closeTab + ' ' +
             attempt(() => openURL('https://example.test/cross')) + ' ' + attempt(() => openURL('a', 'b')));
    </script>)");

  CefRefPtr<TestTab> tab = openTab(main.url("/frames.html"));
  EXPECT_TRUE(main.waitFor("/report?main_function_function_true_throws_Wrong_arguments_throws_Argument_isn_t_valid"));
  EXPECT_TRUE(main.waitFor("/report?srcdoc_function_function"));
  EXPECT_TRUE(main.waitFor("/report?same_function_function"));
  EXPECT_TRUE(other.waitFor("/report?cross_function_function_true_throws_Wrong_arguments"));

  auto calls = opener->calls(2);
  std::sort(calls.begin(), calls.end());
  using Calls = std::vector<std::vector<std::string>>;
  EXPECT_EQ(calls, Calls({{"https://example.test/a b?x=1&y=\u00fc"}, {"https://example.test/cross"}}));
  tab->currentBrowser()->GetHost()->CloseBrowser(true);
}

TEST(WebProcess, AfterANavigationAnOverwrittenFunctionIsFreshAgain) {
  HttpServer server;
  server.serve("/overwrite.html", reporter(server) + R"(<script>
      openURL = 5;
      report('overwritten ' + typeof openURL).finally(() => { location.href = '/after.html'; });
    </script>)");
  server.serve("/after.html", reporter(server) + "<script>report('after ' + typeof openURL)</script>");
  CefRefPtr<TestTab> tab = openTab(server.url("/overwrite.html"));
  EXPECT_TRUE(server.waitFor("/report?overwritten_number"));
  EXPECT_TRUE(server.waitFor("/report?after_function"));
  tab->currentBrowser()->GetHost()->CloseBrowser(true);
}

}  // namespace
