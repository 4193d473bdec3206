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
#include "tests/tabs/gl_texture_tab.h"


namespace {

// True when a task posted to the UI thread runs within the time.
bool uiThreadRunsATask(int timeoutMs) {
  auto ran = std::make_shared<std::atomic<bool>>(false);
  CefPostTask(TID_UI, [ran] { *ran = true; });
  return eventually([&] { return ran->load(); }, timeoutMs);
}

TEST(ClosePendingFrame, CloseTabWhileAFrameIsKeptForTheGLSideHangsNothing) {
  SurfacelessGL gl;
  ASSERT_TRUE(gl.ok()) << "no EGL surfaceless context";
  Nembra::test::HttpServer server;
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
  std::set<pid_t> live = Nembra::test::webProcesses();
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
