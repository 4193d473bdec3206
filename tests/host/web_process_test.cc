// The engine's real web processes: they load NembraHost.so, reach the App's OnContextCreated
// in every frame, and run the page functions. One runtime for the whole test process.
#include <gtest/gtest.h>

#include <algorithm>

#include "include/cef_browser.h"
#include "recording_opener.h"
#include "runtime/child_process.h"
#include "runtime/runtime_thread.h"
#include "tests/support/web_process_support.h"

namespace {

RecordingOpener* opener = nullptr;

class Runtime : public WebProcessRuntime {
 public:
  void SetUp() override {
    // Web processes inherit PATH, so the recording xdg-open must be in place before they start.
    opener = new RecordingOpener;
    WebProcessRuntime::SetUp();
  }
};

const auto* const runtime = ::testing::AddGlobalTestEnvironment(new Runtime);

TEST(WebProcess, ManageChildProcessAnswersMinusOneOutsideAWebProcess) {
  EXPECT_EQ(manageChildProcess(), -1);
  EXPECT_EQ(getApp() != nullptr, true);
}

TEST(WebProcess, CloseTabEndsOnlyItsWebProcessAndTheTabLoadsAgain) {
  Nembra::test::HttpServer server;
  server.add("/plain.html", reporter(server) + "<script>report('plain ' + location.search.slice(1))</script>");
  // Waits so that the test can find the process before it goes.
  server.add("/closer.html", reporter(server) + R"(<script>
      report('closer ready');
      setTimeout(() => { closeTab(1, 2); report('closer survived'); }, 1500);
    </script>)");

  CefRefPtr<TestTab> other = openTestTab(server.url("/plain.html?first"));
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(server.waitFor("/report?plain_first"));
  CefRefPtr<TestTab> closer = openTestTab(server.url("/closer.html"));
  ASSERT_NE(closer, nullptr);
  ASSERT_TRUE(server.waitFor("/report?closer_ready"));
  // WebKit reaps the process; its exit status is checked where the test owns the process
  // (the script tests).
  std::set<pid_t> ended = endedOf(Nembra::test::webProcesses());
  EXPECT_FALSE(ended.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (pid_t pid : Nembra::test::webProcesses()) ended.erase(pid);
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(server.count("/report?closer_survived"), 0u);

  loadUrl(other, server.url("/plain.html?second"));
  EXPECT_TRUE(server.waitFor("/report?plain_second"));
  int paintsBefore = closer->paints;
  loadUrl(closer, server.url("/plain.html?reborn"));
  EXPECT_TRUE(server.waitFor("/report?plain_reborn"));
  EXPECT_TRUE(eventually([&] { return closer->paints > paintsBefore; }));
  other->currentBrowser()->GetHost()->CloseBrowser(true);
  closer->currentBrowser()->GetHost()->CloseBrowser(true);
}

TEST(WebProcess, EveryFrameGetsThePageFunctionsAndOpenUrlReachesXdgOpen) {
  Nembra::test::HttpServer main, other;
  main.add("/frames.html", reporter(main) + R"(<script>
      report('main ' + typeof openURL + ' ' + typeof closeTab + ' ' +
             attempt(() => openURL('https://example.test/a b?x=1&y=\u00fc')) + ' ' +
             attempt(() => openURL(1)) + ' ' + attempt(() => openURL('HTTPS://x')));
    </script>
    <iframe srcdoc="<script>parent.report('srcdoc ' + typeof openURL + ' ' + typeof closeTab)</script>"></iframe>
    <iframe src=")" + main.url("/same.html") + R"("></iframe>
    <iframe src=")" + other.url("/cross.html") + R"("></iframe>)");
  main.add("/same.html", reporter(main) + "<script>report('same ' + typeof openURL + ' ' + typeof closeTab)</script>");
  other.add("/cross.html", reporter(other) + R"(<script>
      report('cross ' + typeof openURL + ' ' + typeof closeTab + ' ' +
             attempt(() => openURL('https://example.test/cross')) + ' ' + attempt(() => openURL('a', 'b')));
    </script>)");

  CefRefPtr<TestTab> tab = openTestTab(main.url("/frames.html"));
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(main.waitFor("/report?main_function_function_true_throws_Wrong_arguments_throws_Argument_isn_t_valid"));
  EXPECT_TRUE(main.waitFor("/report?srcdoc_function_function"));
  EXPECT_TRUE(main.waitFor("/report?same_function_function"));
  EXPECT_TRUE(other.waitFor("/report?cross_function_function_true_throws_Wrong_arguments"));

#ifndef __SANITIZE_THREAD__
  // Under ThreadSanitizer every child inherits the sanitizer's preloaded runtime, which the web
  // process needs and which stops the recording opener before it records anything.
  auto calls = opener->calls(2);
  std::sort(calls.begin(), calls.end());
  using Calls = std::vector<std::vector<std::string>>;
  EXPECT_EQ(calls, Calls({{"https://example.test/a b?x=1&y=\u00fc"}, {"https://example.test/cross"}}));
#endif
  tab->currentBrowser()->GetHost()->CloseBrowser(true);
}

// A page's own loop gets the handler started a few times only; the user's click still opens.
// The limit is its web process's, which WebKit may have used for a page a moment before.
TEST(WebProcess, OpenUrlInALoopStartsOnlyABurstAndAClickAfterwardsStillOpens) {
  Nembra::test::HttpServer server;
  server.add("/loop.html", reporter(server) + R"(<body style='margin:0;height:100vh'><script>
      let opened = 0;
      for (let i = 0; i < 2000; i++) if (openURL('https://example.test/loop' + i)) opened++;
      report('loop ' + opened + ' end');
      addEventListener('click', () => report('click ' + openURL('https://example.test/clicked')));
    </script></body>)");
  CefRefPtr<TestTab> tab = openTestTab(server.url("/loop.html"));
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(server.waitFor("/report?loop_"));
  int opened = 0;
  for (int n = 1; n <= 3; ++n)
    if (server.count("/report?loop_" + std::to_string(n) + "_end")) opened = n;
  EXPECT_NE(opened, 0) << "more than the burst, or none at all";
  CefMouseEvent at;
  at.x = 20;
  at.y = 20;
  tab->currentBrowser()->GetHost()->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  tab->currentBrowser()->GetHost()->SendMouseClickEvent(at, MBT_LEFT, true, 1);
  EXPECT_TRUE(server.waitFor("/report?click_true"));
#ifndef __SANITIZE_THREAD__
  auto started = [](const std::vector<std::vector<std::string>>& calls, const std::string& prefix) {
    return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.at(0).rfind(prefix, 0) == 0; });
  };
  std::vector<std::vector<std::string>> calls;
  eventually([&] {
    calls = opener->calls(0, 0);
    return started(calls, "https://example.test/clicked") > 0;
  });
  EXPECT_EQ(started(calls, "https://example.test/loop"), opened);
  EXPECT_EQ(started(calls, "https://example.test/clicked"), 1);
#endif
  tab->currentBrowser()->GetHost()->CloseBrowser(true);
}

TEST(WebProcess, AfterANavigationAnOverwrittenFunctionIsFreshAgain) {
  Nembra::test::HttpServer server;
  server.add("/overwrite.html", reporter(server) + R"(<script>
      openURL = 5;
      report('overwritten ' + typeof openURL).finally(() => { location.href = '/after.html'; });
    </script>)");
  server.add("/after.html", reporter(server) + "<script>report('after ' + typeof openURL)</script>");
  CefRefPtr<TestTab> tab = openTestTab(server.url("/overwrite.html"));
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(server.waitFor("/report?overwritten_number"));
  EXPECT_TRUE(server.waitFor("/report?after_function"));
  tab->currentBrowser()->GetHost()->CloseBrowser(true);
}

}  // namespace
