// closeTab in a tab whose frame is kept for the GL side: the web process ends while its buffer is
// kept, and once the GL side uploads again the other tabs and the closed tab's later loads go on,
// with their pixels in the textures.
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "include/wrapper/cef_closure_task.h"
#include "tabs/gl_tab_client.h"
#include "tabs/natives.h"
#include "tabs/tab_opener.h"
#include "tests/tabs/surfaceless_gl.h"
#include "web_process_support.h"


namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A tab as the Java side drives it: through the natives, into a texture of the test's context.
class GLTextureTab {
 public:
  explicit GLTextureTab(const std::string& url) : tab_(openTab(nullptr, url, std::chrono::seconds(30))) {
    glGenTextures(1, &texture_);
    if (tab_) Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, handle(), 0, 0, 160, 120);
  }
  ~GLTextureTab() {
    if (tab_) {
      Java_marlune_vistan_VistanTab_forceClose(nullptr, nullptr, handle());
      Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handle());
    }
    glDeleteTextures(1, &texture_);
  }
  bool opened() const { return tab_ != nullptr; }
  void update() { Java_marlune_vistan_GLTab_updateGLTexture(nullptr, nullptr, handle(), static_cast<jint>(texture_)); }
  void load(const std::string& url) { loadUrl(tab_, url); }
  uint32_t middle() const { return readTexture(texture_).argb(80, 60); }

 private:
  jlong handle() const { return reinterpret_cast<jlong>(tab_); }
  GLTabClient* tab_;
  GLuint texture_ = 0;
};

// Uploads every tab's frames, as a render loop does,
// until each shows its colour in the middle; false after 20 s without.
::testing::AssertionResult showColours(const std::vector<std::pair<GLTextureTab*, uint32_t>>& expected) {
  std::vector<uint32_t> seen(expected.size());
  bool shown = eventually([&] {
    bool all = true;
    for (size_t i = 0; i < expected.size(); ++i) {
      expected[i].first->update();
      seen[i] = expected[i].first->middle();
      all = seen[i] == expected[i].second && all;
    }
    return all;
  }, 20000);
  if (shown) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "middle pixels:";
  for (size_t i = 0; i < seen.size(); ++i) failure << std::hex << " " << seen[i] << " (want " << expected[i].second << ")";
  return failure;
}

std::string colourPage(const nembra::test::HttpServer& server, const char* colour, const std::string& script = "") {
  return reporter(server) + "<body style='margin:0;background:" + colour + "'><div id=spinner></div><script>" + script +
         "</script></body>";
}

// True when a task posted to the UI thread runs within the time.
bool uiThreadRunsATask(int timeoutMs) {
  auto ran = std::make_shared<std::atomic<bool>>(false);
  CefPostTask(TID_UI, [ran] { *ran = true; });
  return eventually([&] { return ran->load(); }, timeoutMs);
}

TEST(ClosePendingFrame, CloseTabWhileAFrameIsKeptForTheGLSideHangsNothing) {
  SurfacelessGL gl;
  ASSERT_TRUE(gl.ok()) << "no EGL surfaceless context";
  nembra::test::HttpServer server;
  server.add("/blue.html", colourPage(server, "#00f"));
  server.add("/red.html", colourPage(server, "#f00"));
  // Renders a frame on every animation frame, and closes itself once the test says so, which
  // the page hears from the network process while its frame is kept.
  server.add("/closer.html", colourPage(server, "#0f0", R"(
      (function spin(n) { spinner.style.cssText = 'width:' + (1 + n % 2) + 'px;height:1px;background:#0f0';
                          requestAnimationFrame(() => spin(n + 1)); })(0);
      (function poll() { fetch('/go').then(r => r.ok ? closeTab() : setTimeout(poll, 50), () => setTimeout(poll, 50)); })();)"));

  GLTextureTab other(server.url("/blue.html"));
  GLTextureTab closer(server.url("/closer.html"));
  ASSERT_TRUE(other.opened() && closer.opened());
  ASSERT_TRUE(showColours({{&other, kBlue}, {&closer, kGreen}}));

  // The GL side stops uploading: the closer's next frame is kept, and the UI thread goes on.
  std::set<pid_t> live = webProcesses();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(uiThreadRunsATask(5000)) << "a kept frame holds the UI thread";
  server.add("/go", {"close"});
  std::set<pid_t> ended = endedOf(live);
  EXPECT_EQ(ended.size(), 1u);

  // Uploading again hands back the frame of the process that is gone.
  closer.update();
  other.update();
  EXPECT_TRUE(uiThreadRunsATask(30000));
  other.load(server.url("/red.html"));
  closer.load(server.url("/blue.html"));
  EXPECT_TRUE(showColours({{&other, kRed}, {&closer, kBlue}}));
}

}  // namespace
