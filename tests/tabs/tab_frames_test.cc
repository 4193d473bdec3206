// The frame handover: OnPaint waits, uploadFrame consumes by the upload protocol, forceClose
// releases; and the geometry queries.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tabs/gl_tab_client.h"
#include "tests/client/fake_engine.h"
#include "tests/tabs/recording_gl.h"

namespace {

using RectList = CefRenderHandler::RectList;

// Paints one frame on a stand-in UI thread and returns the GL calls of the upload that
// consumed it (popups: of the last upload, which only binds).
std::string paintAndUpload(GLTabClient* tab, cef_paint_element_type_t type, const RectList& rects, int width, int height,
                           unsigned texture) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  std::atomic<bool> returned{false};
  std::thread ui([&] {
    tab->OnPaint(nullptr, type, rects, pixels.data(), width, height);
    returned = true;
  });
  for (;;) {
    recording_gl::clear();
    tab->uploadFrame(texture);
    if (recording_gl::calls().size() > 1 || returned) break;
    std::this_thread::yield();
  }
  ui.join();
  return recording_gl::sinceLastBind(pixels.data());
}

TEST(UploadFrame, FollowsTheUploadProtocolFrameByFrame) {
  struct Step {
    const char* what;
    cef_paint_element_type_t type;
    int width, height;
    RectList rects;
    unsigned texture;
    std::string calls;
  } steps[] = {
      {"first frame: whole, rects ignored", PET_VIEW, 4, 3, {{1, 1, 1, 1}}, 7,
       "bind(3553,7) store(3314,4) image(3553,0,6408,4,3,0,32993,33639,P) store(3314,0)"},
      {"same size: each dirty rect from the whole frame", PET_VIEW, 4, 3, {{1, 0, 2, 1}, {0, 2, 4, 1}}, 7,
       "bind(3553,7) store(3314,4) store(3316,1) store(3315,0) subimage(3553,0,1,0,2,1,32993,33639,P) "
       "store(3316,0) store(3315,2) subimage(3553,0,0,2,4,1,32993,33639,P) "
       "store(3316,0) store(3315,0) store(3314,0)"},
      {"same size, no rects: skips still reset", PET_VIEW, 4, 3, {}, 7,
       "bind(3553,7) store(3314,4) store(3316,0) store(3315,0) store(3314,0)"},
      {"new size: whole again", PET_VIEW, 5, 3, {{0, 0, 1, 1}}, 7,
       "bind(3553,7) store(3314,5) image(3553,0,6408,5,3,0,32993,33639,P) store(3314,0)"},
      {"popup: nothing but the bind", PET_POPUP, 2, 2, {{0, 0, 2, 2}}, 7, "bind(3553,7)"},
      {"another texture of the same size: rects only", PET_VIEW, 5, 3, {{0, 0, 5, 3}}, 9,
       "bind(3553,9) store(3314,5) store(3316,0) store(3315,0) subimage(3553,0,0,0,5,3,32993,33639,P) "
       "store(3316,0) store(3315,0) store(3314,0)"},
  };
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  for (const Step& s : steps)
    EXPECT_EQ(paintAndUpload(tab.get(), s.type, s.rects, s.width, s.height, s.texture), s.calls) << s.what;
}

TEST(UploadFrame, WithNoFramePendingOnlyBinds) {
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  recording_gl::clear();
  tab->uploadFrame(3);
  EXPECT_EQ(recording_gl::sinceLastBind(nullptr), "bind(3553,3)");
}

// OnPaint on its own thread, to see whether and when it returns.
class Painter {
 public:
  explicit Painter(GLTabClient* tab) : thread([this, tab] {
    tab->OnPaint(nullptr, PET_VIEW, rects, pixels.data(), 2, 2);
    returned = true;
  }) {}
  ~Painter() { thread.join(); }
  std::atomic<bool> returned{false};

 private:
  RectList rects{{0, 0, 2, 2}};
  std::vector<uint32_t> pixels = std::vector<uint32_t>(4);
  std::thread thread;
};

// Waits up to 20 s for flag; false when it never came.
bool eventually(const std::atomic<bool>& flag) {
  for (int i = 0; i < 2000 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return flag;
}

TEST(OnPaint, WaitsUntilTheFrameIsUploaded) {
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  Painter painter(tab.get());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(painter.returned) << "the engine's buffer must stay valid until it is uploaded";
  while (!painter.returned) tab->uploadFrame(1);
}

TEST(ForceClose, ReleasesAWaitingFrameAndDropsLaterOnesWithoutUpload) {
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser;
  tab->OnAfterCreated(browser.get());
  {
    Painter waiting(tab.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    tab->forceClose();
    EXPECT_TRUE(eventually(waiting.returned));
  }
  EXPECT_EQ(browser->closed, 1);
  EXPECT_TRUE(browser->lastForce);
  {
    Painter late(tab.get());
    EXPECT_TRUE(eventually(late.returned)) << "a frame after forceClose must not wait";
  }
  recording_gl::clear();
  tab->uploadFrame(4);
  EXPECT_EQ(recording_gl::sinceLastBind(nullptr), "bind(3553,4)");
  tab->forceClose();
  EXPECT_EQ(browser->closed, 2) << "a second forceClose asks again";
}

TEST(Geometry, AnswersFromTheLastResize) {
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  CefRect rect(9, 9, 9, 9);
  EXPECT_TRUE(tab->GetViewRect(nullptr, rect));
  EXPECT_EQ(rect, CefRect(0, 0, 0, 0)) << "0 x 0 at (0, 0) before the first resize";
  struct Case {
    CefRect view;
    int viewX, viewY, screenX, screenY;
  } cases[] = {
      {{50, 60, 800, 600}, 0, 0, 50, 60},
      {{100, 200, 10, 10}, 10, 20, 110, 220},
      {{-30, -40, 1, 1}, 5, 5, -25, -35},
      {{0, 0, -1, 0}, 3, 4, 3, 4},  // taken as it comes, not clamped
  };
  for (const Case& c : cases) {
    tab->onResize(c.view.x, c.view.y, c.view.width, c.view.height);
    CefRect view, root;
    int x = 0, y = 0;
    EXPECT_TRUE(tab->GetViewRect(nullptr, view));
    EXPECT_TRUE(tab->GetRootScreenRect(nullptr, root));
    EXPECT_TRUE(tab->GetScreenPoint(nullptr, c.viewX, c.viewY, x, y));
    EXPECT_EQ(view, c.view);
    EXPECT_EQ(root, c.view);
    EXPECT_EQ(x, c.screenX);
    EXPECT_EQ(y, c.screenY);
  }
}

}  // namespace
