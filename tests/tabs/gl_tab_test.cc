// Tabs against the real engine and a real Mesa GL context: pages reach the texture, straight
// from the engine's shared memory; load errors, popups, many tabs in a row, and tabs paced each
// on its own.
#include <gtest/gtest.h>
#include <jni.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <unistd.h>

#include "include/cef_browser.h"
#include "include/wrapper/cef_closure_task.h"
#include "runtime/runtime_thread.h"
#include "tabs/gl_tab_client.h"
#include "tabs/natives.h"
#include "tabs/tab_opener.h"
#include "tests/support/http_server.h"
#include "tests/support/web_processes.h"
#include "tests/tabs/surfaceless_gl.h"
#include "tests/tabs/upload_spy.h"


namespace {

using Nembra::BrowserClient;
using Nembra::GLTabClient;
using Nembra::openTab;

using Clock = std::chrono::steady_clock;
constexpr auto kLongWait = std::chrono::seconds(30);

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr uint32_t kTransparent = 0x00000000;

// Three 64-pixel squares on no background: red top left, green right of it, blue below it.
const char* kSquaresPage =
    "<html><body style='margin:0'>"
    "<div style='position:absolute;left:0;top:0;width:64px;height:64px;background:#f00'></div>"
    "<div style='position:absolute;left:64px;top:0;width:64px;height:64px;background:#0f0'></div>"
    "<div style='position:absolute;left:0;top:64px;width:64px;height:64px;background:#00f'></div>"
    "</body></html>";

// One tab on the Java side's terms: a handle, a texture, the natives with a null environment.
class Tab {
 public:
  Tab(const std::string& url, HWND window = nullptr) : tab(openTab(window, url, kLongWait)) {
    glGenTextures(1, &texture);
  }
  ~Tab() {
    if (tab) close();
    glDeleteTextures(1, &texture);
  }
  bool opened() const { return tab != nullptr; }
  GLTabClient* client() const { return tab; }
  jlong handle() const { return reinterpret_cast<jlong>(tab); }
  void resize(int x, int y, int w, int h) { Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, handle(), x, y, w, h); }
  void update() { Java_marlune_vistan_GLTab_updateGLTexture(nullptr, nullptr, handle(), static_cast<jint>(texture)); }
  TextureImage image() const { return readTexture(texture); }
  bool close() {
    Java_marlune_vistan_VistanTab_forceClose(nullptr, nullptr, handle());
    bool destroyed = Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handle());
    tab = nullptr;
    return destroyed;
  }
  // Uploads frames until done(image) holds; false after 20 s without.
  bool updateUntil(const std::function<bool(const TextureImage&)>& done) {
    for (auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
      update();
      if (done(image())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return false;
  }

 private:
  GLTabClient* tab;
  GLuint texture = 0;
};

// Counts its animation frames into the red and green of its background; blue once clicked.
const char* kCountingPage =
    "<html><body style='margin:0'><script>let n = 0, clicked = 0; onmousedown = () => clicked = 255;"
    "function step() { n++; document.body.style.background = `rgb(${n & 255},${(n >> 8) & 255},${clicked})`;"
    " requestAnimationFrame(step); } requestAnimationFrame(step);</script></body></html>";

int frameCount(const TextureImage& i) { return static_cast<int>((i.argb(4, 4) >> 16 & 0xFF) | (i.argb(4, 4) & 0xFF00)); }
bool clicked(const TextureImage& i) { return (i.argb(4, 4) & 0xFF) == 0xFF; }

bool showsSquares(const TextureImage& i) {
  return i.argb(32, 32) == kRed && i.argb(96, 32) == kGreen && i.argb(32, 96) == kBlue;
}

class GLTab : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { initializeCEF(); }
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "no EGL surfaceless context";
    server.add("/squares", {kSquaresPage});
    server.add("/counting", {kCountingPage});
  }
  SurfacelessGL gl;
  Nembra::test::HttpServer server;
};

TEST_F(GLTab, TextureHoldsThePagesPixelsTopRowFirstWithTransparentBackground) {
  Tab tab(server.url("/squares"));
  ASSERT_TRUE(tab.opened());
  EXPECT_NE(tab.client()->currentBrowser().get(), nullptr) << "the browser exists when the opener returns";
  tab.resize(0, 0, 320, 240);
  ASSERT_TRUE(tab.updateUntil(showsSquares)) << std::hex << tab.image().argb(32, 32);
  TextureImage image = tab.image();
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 240);
  EXPECT_EQ(image.argb(0, 0), kRed);
  EXPECT_EQ(image.argb(63, 63), kRed);
  EXPECT_EQ(image.argb(200, 150), kTransparent) << "no page background: alpha 0";
  EXPECT_EQ(image.argb(319, 239), kTransparent);

  tab.resize(0, 0, 400, 300);
  EXPECT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.width == 400 && i.height == 300 && showsSquares(i); }));
}

TEST_F(GLTab, TabOnNoUrlShowsAnEmptyPageThatDeliversItsFirstFrame) {
  Tab tab("");
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 64, 48);
  EXPECT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.width == 64 && i.height == 48; }));
  EXPECT_EQ(tab.image().argb(10, 10), kTransparent);
}

// A size far beyond any screen used to end the web process for good; it is clamped instead.
TEST_F(GLTab, HugeSizeIsClampedAndTheTabAnimatesAgainAtItsNormalSize) {
  server.add("/ticking", {"<html><body style='margin:0'><script>"
                          "let n = 0; (function tick() { document.body.style.background = "
                          "n++ % 2 ? '#f00' : '#00f'; requestAnimationFrame(tick); })();"
                          "</script></body></html>"});
  Tab tab(server.url("/ticking"));
  ASSERT_TRUE(tab.opened());
  auto textureSize = [&] {
    tab.update();
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return std::make_pair(width, height);
  };
  auto sizeBecomes = [&](int width, int height) {
    for (auto end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
      if (textureSize() == std::make_pair(width, height)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return false;
  };
  tab.resize(0, 0, 100000, 100000);
  EXPECT_TRUE(sizeBecomes(8192, 8192)) << "clamped to the largest view";
  tab.resize(0, 0, 16384, 100);
  EXPECT_TRUE(sizeBecomes(8192, 100));
  tab.resize(0, 0, 160, 120);
  ASSERT_TRUE(sizeBecomes(160, 120));
  std::set<uint32_t> colours;
  tab.updateUntil([&](const TextureImage& i) {
    colours.insert(i.argb(80, 60));
    return colours.count(kRed) && colours.count(kBlue);
  });
  EXPECT_TRUE(colours.count(kRed) && colours.count(kBlue)) << "the page still animates";
}

TEST_F(GLTab, UploadsReadStraightFromTheEnginesSharedMemory) {
  Tab tab(server.url("/squares"));
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 256, 128);
  upload_spy::take();
  ASSERT_TRUE(tab.updateUntil(showsSquares));
  std::vector<upload_spy::Upload> uploads = upload_spy::take();
  ASSERT_FALSE(uploads.empty());
  for (const upload_spy::Upload& u : uploads) {
    EXPECT_TRUE(upload_spy::isShared(u.mapping)) << u.pixels << " in " << u.mapping << ": not the engine's buffer";
  }
}

// A client of its own, to read the error page's heading back through the page's title.
class TitleClient : public BrowserClient {
 public:
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, 200, 100);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {}
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode code, const CefString& text,
                   const CefString& url) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      errors.push_back("Failed to load URL " + url.ToString() + " with error " + text.ToString() + " (" +
                       std::to_string(code) + ").");
      codes.push_back(code);
    }
    BrowserClient::OnLoadError(browser, frame, code, text, url);
  }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& t) override {
    std::lock_guard<std::mutex> lock(mutex);
    title = t.ToString();
  }
  // Runs script in the main frame until the title is expected; false after 20 s.
  bool scriptUntilTitle(const std::string& script, const std::function<bool(const std::string&)>& expected) {
    for (auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
      if (CefRefPtr<CefBrowser> b = currentBrowser()) b->GetMainFrame()->ExecuteJavaScript(script, "", 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (expected(currentTitle())) return true;
    }
    return false;
  }
  std::string currentTitle() {
    std::lock_guard<std::mutex> lock(mutex);
    return title;
  }
  std::vector<int> errorCodes() {
    std::lock_guard<std::mutex> lock(mutex);
    return codes;
  }
  // The heading the last error's page should show, from what the engine reported.
  std::string expectedHeading() {
    std::lock_guard<std::mutex> lock(mutex);
    return errors.empty() ? std::string("(no load error)") : errors.back();
  }

 private:
  std::mutex mutex;
  std::vector<std::string> errors;
  std::vector<int> codes;
  std::string title;
};

void createBrowser(CefRefPtr<BrowserClient> client, const std::string& url) {
  CefWindowInfo info;
  info.SetAsWindowless(nullptr);
  CefPostTask(TID_UI, base::Closure([client, url, info] {
                CefBrowserHost::CreateBrowser(info, client.get(), url, CefBrowserSettings(), nullptr);
              }));
}

TEST_F(GLTab, RefusedConnectionShowsTheEscapedErrorPageInTheTab) {
  // &lt; survives the engine's URL parsing: unescaped it would turn into a <.
  const std::string url = "http://127.0.0.1:18099/?q=&lt;b&gt;&x=1";
  CefRefPtr<TitleClient> client = new TitleClient;
  createBrowser(client, url);
  ASSERT_TRUE(client->scriptUntilTitle("document.title = document.querySelector('h2').textContent",
                                       [&](const std::string& t) { return t == client->expectedHeading(); }))
      << client->currentTitle() << " instead of " << client->expectedHeading();
  EXPECT_NE(client->currentTitle().find("?q=&lt;b&gt;&x=1 with error "), std::string::npos);
  EXPECT_EQ(client->errorCodes(), std::vector<int>{ERR_CONNECTION_REFUSED});
  client->currentBrowser()->GetHost()->CloseBrowser(true);

  Tab tab(url);
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 320, 240);
  EXPECT_TRUE(tab.updateUntil([](const TextureImage& i) {
    bool darkText = false;
    for (int y = 0; y < 60 && !darkText; ++y)
      for (int x = 0; x < 320 && !darkText; ++x) darkText = (i.argb(x, y) & 0xFF) < 0x40 && (i.argb(x, y) >> 24) == 0xFF;
    return i.argb(2, 2) == kWhite && i.argb(300, 230) == kWhite && darkText;
  })) << "the error page's white body and its black heading";
}

TEST_F(GLTab, AbortedLoadLeavesThePageAsItWas) {
  server.add("/titled", {"<html><head><title>A</title></head><body>a</body></html>"});
  server.add("/slow", {"<html><body>late</body></html>", 15000});
  CefRefPtr<TitleClient> client = new TitleClient;
  createBrowser(client, server.url("/titled"));
  ASSERT_TRUE(client->scriptUntilTitle("", [](const std::string& t) { return t == "A"; }));
  client->currentBrowser()->GetMainFrame()->LoadURL(server.url("/slow"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  client->currentBrowser()->StopLoad();
  EXPECT_TRUE(client->scriptUntilTitle("", [&](const std::string&) { return !client->errorCodes().empty(); }));
  EXPECT_EQ(client->errorCodes(), std::vector<int>{ERR_ABORTED});
  EXPECT_TRUE(client->scriptUntilTitle("document.title = 'still ' + document.title",
                                       [](const std::string& t) { return t == "still A"; }))
      << "the aborted load must not replace the page";
  client->currentBrowser()->GetHost()->CloseBrowser(true);
}

TEST_F(GLTab, WindowOpenAfterAClickReplacesTheTabsBrowser) {
  server.add("/opener", {"<html><body style='margin:0;height:100%' onclick=\"window.open('/second')\">"
                         "<div style='position:absolute;inset:0;background:#f00'></div></body></html>"});
  server.add("/second", {"<html><body style='margin:0;background:#0f0'></body></html>"});
  Tab tab(server.url("/opener"));
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 160, 120);
  ASSERT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.argb(10, 10) == kRed; }));
  CefRefPtr<CefBrowser> first = tab.client()->currentBrowser();
  CefMouseEvent at;
  at.x = 20;
  at.y = 20;
  first->GetHost()->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  first->GetHost()->SendMouseClickEvent(at, MBT_LEFT, true, 1);
  EXPECT_TRUE(tab.updateUntil([&](const TextureImage&) { return tab.client()->currentBrowser().get() != first.get(); }));
  EXPECT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.argb(10, 10) == kGreen; }))
      << "the popup paints into the tab";
  tab.close();  // closes the popup, the tab's browser now
  first->GetHost()->CloseBrowser(true);
}

void click(GLTabClient* tab, int x, int y) {
  CefMouseEvent at;
  at.x = x;
  at.y = y;
  tab->currentBrowser()->GetHost()->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  tab->currentBrowser()->GetHost()->SendMouseClickEvent(at, MBT_LEFT, true, 1);
}

// A tab whose frame nobody takes holds only its own view: the others animate, take input, and
// a tab opened from the GL thread meanwhile comes; once taken again it shows its page as it is.
TEST_F(GLTab, ATabNobodyUploadsHoldsUpNoOtherTabNorInputNorOpening) {
  Tab idle(server.url("/squares"));
  ASSERT_TRUE(idle.opened());
  idle.resize(0, 0, 128, 128);
  ASSERT_TRUE(idle.updateUntil(showsSquares));
  idle.client()->currentBrowser()->GetMainFrame()->ExecuteJavaScript("document.body.style.background = '#f00'", "", 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its next frame comes and is kept

  std::vector<std::unique_ptr<Tab>> animated;
  for (int n = 0; n < 3; ++n) {
    animated.push_back(std::make_unique<Tab>(server.url("/counting")));  // opened on the GL thread
    ASSERT_TRUE(animated.back()->opened()) << "an opening waited behind the kept frame";
    animated.back()->resize(0, 0, 64, 64);
  }
  for (auto& tab : animated) {
    int first = -1;
    EXPECT_TRUE(tab->updateUntil([&](const TextureImage& i) {
      if (i.width != 64) return false;
      if (first < 0) first = frameCount(i);
      return frameCount(i) - first > 30;
    })) << "frames stopped while another tab's frame is kept";
  }
  click(animated[0]->client(), 10, 10);
  EXPECT_TRUE(animated[0]->updateUntil(clicked)) << "input stopped while another tab's frame is kept";

  // The kept frame is the one from before the script ran; the one after it shows the page now.
  std::vector<uint32_t> shown;
  idle.updateUntil([&](const TextureImage& i) {
    if (shown.empty() || shown.back() != i.argb(100, 100)) shown.push_back(i.argb(100, 100));
    return shown.back() == kRed;
  });
  EXPECT_LE(shown.size(), 2u) << "the page as it is now, at the latest in the frame after the kept one";
  EXPECT_EQ(shown.back(), kRed);
}

// A page is paced by its tab's uploads: one that nobody uploads renders no more than a frame
// or two ahead, however long it waits.
TEST_F(GLTab, APageRendersNoFasterThanItsTabIsUploaded) {
  Tab tab(server.url("/counting"));
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 64, 64);
  ASSERT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.width == 64 && frameCount(i) > 5; }));
  const int before = frameCount(tab.image());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  tab.update();
  tab.update();
  EXPECT_LE(frameCount(tab.image()) - before, 3) << "frames rendered while nobody took them";
}

// The engine hands a kept buffer back to the web process that drew it; that process may be
// gone by then, and the pixels are still uploaded from memory it shared.
TEST_F(GLTab, AFrameKeptWhileItsWebProcessDiesIsUploadedAndTheTabLoadsAgain) {
  Tab tab(server.url("/counting"));
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 160, 160);
  ASSERT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.width == 160 && frameCount(i) > 3; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the next frame is kept
  const pid_t web = Nembra::test::newestWebProcess();
  ASSERT_NE(web, 0);
  ASSERT_EQ(kill(web, SIGKILL), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  tab.update();
  EXPECT_EQ(tab.image().width, 160);
  tab.client()->currentBrowser()->GetMainFrame()->LoadURL(server.url("/squares"));
  EXPECT_TRUE(tab.updateUntil(showsSquares));
}

// Tabs closed from another thread while this one, the GL thread, uploads them and four others
// animate: a frame goes back neither while it is uploaded nor never.
TEST_F(GLTab, TabsClosedWhileTheGLThreadUploadsThemLeaveNothingBehind) {
  std::vector<std::unique_ptr<Tab>> animated;
  for (int n = 0; n < 4; ++n) {
    animated.push_back(std::make_unique<Tab>(server.url("/counting")));
    ASSERT_TRUE(animated.back()->opened());
    animated.back()->resize(0, 0, 64, 64);
  }
  for (int round = 0; round < 20; ++round) {
    std::atomic<GLTabClient*> opened{nullptr};
    std::atomic<bool> closed{false};
    std::thread closer([&] {
      GLTabClient* tab = openTab(nullptr, server.url("/counting"), kLongWait);
      if (tab) tab->onResize(0, 0, 64, 64);
      opened = tab;
      std::this_thread::sleep_for(std::chrono::milliseconds(50 + 10 * (round % 5)));
      if (tab) tab->forceClose();
      closed = true;
    });
    GLuint texture = 0;
    glGenTextures(1, &texture);
    while (!closed) {
      for (auto& tab : animated) tab->update();
      if (GLTabClient* tab = opened) tab->uploadFrame(texture);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    closer.join();
    glDeleteTextures(1, &texture);
    ASSERT_NE(opened.load(), nullptr);
    Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, reinterpret_cast<jlong>(opened.load()));
  }
  for (auto& tab : animated) {
    int first = -1;
    EXPECT_TRUE(tab->updateUntil([&](const TextureImage& i) {
      if (first < 0) first = frameCount(i);
      return frameCount(i) - first > 10;
    }));
  }
}

int countEntries(const char* dir, const std::function<bool(const char*)>& keep) {
  int n = 0;
  if (DIR* d = opendir(dir)) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.' && keep(e->d_name)) ++n;
    closedir(d);
  }
  return n;
}

int threads() { return countEntries("/proc/self/task", [](const char*) { return true; }); }

int children() {
  const std::string self = std::to_string(getpid());
  return countEntries("/proc", [&](const char* name) {
    std::ifstream stat(std::string("/proc/") + name + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return false;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string state, parent;
    rest >> state >> parent;
    return parent == self && state != "Z";
  });
}

// Waits up to 30 s for counts to come down to the limits.
bool settlesTo(int threadLimit, int childLimit) {
  for (auto end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
    if (threads() <= threadLimit && children() <= childLimit) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

void openShowAndClose(const std::string& url) {
  Tab tab(url);
  ASSERT_TRUE(tab.opened());
  tab.resize(0, 0, 64, 64);
  ASSERT_TRUE(tab.updateUntil([](const TextureImage& i) { return i.width == 64 && i.argb(32, 32) == kRed; }));
}

TEST_F(GLTab, FiftyTabsInARowLeaveNoThreadAndNoProcessBehind) {
  // A null window and an empty URL: an empty browser without input, which starts the engine's
  // long-lived processes and threads before the baseline is taken.
  {
    Tab empty("");
    ASSERT_TRUE(empty.opened());
    EXPECT_NE(empty.client()->currentBrowser().get(), nullptr);
  }
  openShowAndClose(server.url("/squares"));
  ASSERT_TRUE(settlesTo(threads(), children()));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const int threadsBefore = threads(), childrenBefore = children();
  for (int i = 0; i < 50; ++i) openShowAndClose(server.url("/squares"));
  EXPECT_TRUE(settlesTo(threadsBefore, childrenBefore))
      << "threads " << threadsBefore << " -> " << threads() << ", child processes " << childrenBefore << " -> "
      << children();
}

}  // namespace
