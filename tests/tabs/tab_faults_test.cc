// A tab's web process that crashes, is killed or grows past its memory limit costs only that
// tab: its texture says why, its next load renders again, and the other tab goes on.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/tabs/gl_texture_tab.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The spinner changes every animation frame, so the page sends frames for as long as it lives.
const char* kSpin = "(function spin(n) { spinner.style.cssText = 'width:' + (1 + n % 2) + 'px;height:1px;background:#888';"
                    " requestAnimationFrame(() => spin(n + 1)); })(0);";

// A page under test holds this much memory, so that its web process is the one that large.
constexpr long kBallastMb = 400;
const std::string kBallast = "const ballast = new Uint8Array(" + std::to_string(kBallastMb) + " << 20).fill(1);";

std::set<pid_t> without(std::set<pid_t> all, const std::set<pid_t>& some) {
  for (pid_t pid : some) all.erase(pid);
  return all;
}

// Resident memory of a process in MB; 0 once it is gone.
long residentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return 0;
}

// The web processes of pages that hold the ballast: WebKit may keep a spare process, so the
// page's own is known by its size, not by when it came.
std::set<pid_t> ballastProcesses() {
  std::set<pid_t> large;
  eventually([&] {
    for (pid_t pid : Nembra::test::webProcesses())
      if (residentMb(pid) >= kBallastMb) large.insert(pid);
    return !large.empty();
  });
  return large;
}

// Records how the engine said the page's process ended, and shows the page for it as usual.
class EndRecordingTab : public TestTab {
 public:
  std::atomic<int> ends{0};
  std::atomic<int> lastStatus{-1};
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) override {
    lastStatus = status;
    ++ends;
    TestTab::OnRenderProcessTerminated(browser, status);
  }
};

TEST(TabFaults, AKilledWebProcessShowsWhyInItsTextureAndTheNextLoadRendersAgain) {
  SurfacelessGL gl;
  ASSERT_TRUE(gl.ok()) << "no EGL surfaceless context";
  Nembra::test::HttpServer server;
  server.add("/other.html", colourPage(server, "#00f", kSpin));
  server.add("/busy.html", colourPage(server, "#f00", kBallast + kSpin));
  server.add("/idle.html", colourPage(server, "#f00", kBallast));
  server.add("/green.html", colourPage(server, "#0f0"));
  const struct {
    const char* what;
    const char* page;
    bool framePending;  // the GL side holds off, so that the killed process's frame waits
  } cases[] = {
      {"idle", "/idle.html", false},
      {"with a frame pending", "/busy.html", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both open before either has a frame waiting: a waiting frame holds up a tab's creation.
    GLTextureTab other(server.url("/other.html"));
    GLTextureTab victim(server.url(c.page));
    victim.resize(400, 300);
    ASSERT_TRUE(showColours({{&other, kBlue}, {&victim, kRed}}));
    std::set<pid_t> victims = ballastProcesses();
    ASSERT_EQ(victims.size(), 1u);

    auto upload = [&] {
      other.update();
      if (!c.framePending) victim.update();
    };
    eventually([&] { upload(); return false; }, 300);
    for (pid_t pid : victims) kill(pid, SIGKILL);
    EXPECT_EQ(endedOf(victims), victims);

    EXPECT_TRUE(eventually([&] {
      other.update();
      victim.update();
      return victim.argb(390, 290) == kWhite;
    })) << "the killed tab shows the page that says its process ended";
    std::set<uint32_t> spinner;
    EXPECT_TRUE(eventually([&] {
      other.update();
      victim.update();
      spinner.insert(other.argb(1, 0));
      return spinner.size() >= 2;
    })) << "the other tab still animates";
    victim.load(server.url("/green.html"));
    EXPECT_TRUE(showColours({{&other, kBlue}, {&victim, kGreen}}));
  }
}

// How each end reaches the client; an end the page asked for (closeTab) is none of its
// business, as in CEF.
TEST(TabFaults, TheClientHearsWhyAPagesProcessEndedUnlessThePageEndedIt) {
  Nembra::test::HttpServer server;
  // Frames for as long as it lives, more than the static page that says why the last one ended.
  server.add("/next.html", colourPage(server, "#00f", kSpin));
  server.add("/ballast.html", colourPage(server, "#f00", kBallast));
  server.add("/close.html", colourPage(server, "#f00", kBallast + "setTimeout(() => closeTab(), 1000);"));
  // Grows by 64 MB of touched memory every few milliseconds, as a leaking page does.
  server.add("/greedy.html", colourPage(server, "#f00", R"(
      const kept = [];
      (function grow() { const b = new Uint8Array(64 << 20); b.fill(1); kept.push(b); setTimeout(grow, 5); })();)"));
  const long limitMb = NEMBRA_WEB_PROCESS_MEMORY_LIMIT_MB;
  const struct {
    const char* what;
    const char* page;
    bool killIt;
    int status;  // -1: the client hears nothing
  } cases[] = {
      {"SIGKILL", "/ballast.html", true, TS_PROCESS_CRASHED},
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
      // Under a sanitizer the web process allocates through the sanitizer's preloaded runtime,
      // whose memory WebKit's limit does not see: the page grew to 20 GB before it crashed.
      {"over the memory limit", "/greedy.html", false, TS_PROCESS_OOM},
#endif
      {"window.closeTab()", "/close.html", false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CefRefPtr<EndRecordingTab> tab = openTestTab<EndRecordingTab>(server.url(c.page));
    ASSERT_NE(tab.get(), nullptr);
    std::set<pid_t> pages = ballastProcesses();
    ASSERT_EQ(pages.size(), 1u);
    long peakMb = 0;
    if (c.killIt)
      for (pid_t pid : pages) kill(pid, SIGKILL);
    EXPECT_TRUE(eventually([&] {
      for (pid_t pid : pages) peakMb = std::max(peakMb, residentMb(pid));
      return without(pages, Nembra::test::webProcesses()).size() == pages.size();
    }, 60000)) << "the page's process is gone";
    EXPECT_LE(peakMb, limitMb + limitMb / 2) << "resident memory stays near the limit";
    if (c.status < 0) {
      EXPECT_FALSE(eventually([&] { return tab->ends > 0; }, 1000));
    } else {
      EXPECT_TRUE(eventually([&] { return tab->ends == 1; }));
      EXPECT_EQ(tab->lastStatus, c.status);
    }
    int paints = tab->paints;
    loadUrl(tab, server.url("/next.html"));
    EXPECT_TRUE(eventually([&] { return tab->paints > paints + 20; })) << "the next load renders again";
    tab->currentBrowser()->GetHost()->CloseBrowser(true);
  }
}

}  // namespace
