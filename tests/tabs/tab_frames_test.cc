// The frame handover: OnPaint keeps the engine's frame and returns, uploadFrame uploads it by
// the upload protocol and hands it back, and every way of letting go of a tab hands it back;
// and the geometry queries.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tabs/gl_tab_client.h"
#include "tests/client/fake_engine.h"
#include "tests/tabs/recording_gl.h"

namespace {

using Nembra::GLTabClient;

using RectList = CefRenderHandler::RectList;

// Paints one frame (the test plays the UI thread) and returns the GL calls of the upload.
std::string paintAndUpload(GLTabClient* tab, cef_paint_element_type_t type, const RectList& rects, int width, int height,
                           unsigned texture) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  tab->OnPaint(nullptr, type, rects, pixels.data(), width, height);
  recording_gl::clear();
  tab->uploadFrame(texture);
  return recording_gl::sinceLastBind(pixels.data());
}

TEST(UploadFrame, FollowsTheUploadProtocolFrameByFrameAndHandsEachBack) {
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
  const int keptBefore = fake::keptFrames();
  for (const Step& s : steps) {
    EXPECT_EQ(paintAndUpload(tab.get(), s.type, s.rects, s.width, s.height, s.texture), s.calls) << s.what;
    EXPECT_EQ(fake::keptFrames(), keptBefore) << s.what << ": the frame goes back once uploaded";
  }
  recording_gl::clear();
  tab->uploadFrame(3);
  EXPECT_EQ(recording_gl::sinceLastBind(nullptr), "bind(3553,3)") << "with no frame waiting: only the bind";
}

TEST(OnPaint, KeepsTheFrameUntilTheUploadAndANewerOneReplacesAWaitingOne) {
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  const int before = fake::keptFrames();
  std::vector<uint32_t> first(4), second(4), popup(1);
  const RectList whole{{0, 0, 2, 2}};
  tab->OnPaint(nullptr, PET_VIEW, whole, first.data(), 2, 2);
  EXPECT_EQ(fake::keptFrames(), before + 1) << "returned, and the engine's buffer is still the tab's";
  tab->OnPaint(nullptr, PET_POPUP, whole, popup.data(), 1, 1);
  tab->OnPaint(nullptr, PET_VIEW, whole, second.data(), 2, 2);
  EXPECT_EQ(fake::keptFrames(), before + 2) << "one frame of each type waits; the replaced view frame went back";
  recording_gl::clear();
  tab->uploadFrame(1);
  EXPECT_EQ(recording_gl::sinceLastBind(second.data()),
            "bind(3553,1) store(3314,2) image(3553,0,6408,2,2,0,32993,33639,P) store(3314,0)")
      << "the newest view frame is uploaded, the popup frame is not";
  EXPECT_EQ(fake::keptFrames(), before);
}

// Each way of letting go of a tab that nobody will upload any more hands its frame back; only
// a closed tab drops later frames at once, a released one keeps them (the engine then stops
// rendering for it).
TEST(LettingGo, HandsBackTheWaitingFrame) {
  struct Case {
    const char* what;
    void (*letGo)(GLTabClient*);
    bool laterFramesKept;
  } cases[] = {
      {"forceClose", [](GLTabClient* t) { t->forceClose(); }, false},
      {"the window destroyed", [](GLTabClient* t) { t->onParentWindowDestroyed(); }, false},
      {"releaseTab while others hold the tab", [](GLTabClient* t) { EXPECT_FALSE(t->releaseJavaReference()); }, true},
  };
  std::vector<uint32_t> pixels(4);
  const RectList whole{{0, 0, 2, 2}};
  const int before = fake::keptFrames();
  for (const Case& c : cases) {
    CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
    tab->AddRef();  // the Java side's
    tab->OnPaint(nullptr, PET_VIEW, whole, pixels.data(), 2, 2);
    c.letGo(tab.get());
    EXPECT_EQ(fake::keptFrames(), before) << c.what;
    tab->OnPaint(nullptr, PET_VIEW, whole, pixels.data(), 2, 2);
    EXPECT_EQ(fake::keptFrames(), before + (c.laterFramesKept ? 1 : 0)) << c.what << ", a later frame";
    if (!c.laterFramesKept) tab->Release();
  }
  EXPECT_EQ(fake::keptFrames(), before) << "the last reference's destructor hands back the rest";
}

TEST(ForceClose, ClosesTheBrowserWithForceEveryTime) {
  CefRefPtr<GLTabClient> tab = new GLTabClient(nullptr);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser;
  tab->OnAfterCreated(browser.get());
  tab->forceClose();
  EXPECT_EQ(browser->closed, 1);
  EXPECT_TRUE(browser->lastForce);
  tab->forceClose();
  EXPECT_EQ(browser->closed, 2) << "a second forceClose asks again";
}

// forceClose while frames come and the GL thread uploads: run under the sanitizers, this finds
// a frame handed back while it is uploaded, or one never handed back.
TEST(LettingGo, RacesNeitherThePaintNorTheUpload) {
  std::vector<uint32_t> pixels(16);
  const RectList whole{{0, 0, 4, 4}};
  const int before = fake::keptFrames();
  for (int i = 0; i < 1000; ++i) {
    GLTabClient* tab = new GLTabClient(nullptr);
    tab->AddRef();  // the Java side's
    tab->AddRef();  // the engine's, while it paints
    std::atomic<bool> stop{false};
    std::thread ui([&] {
      while (!stop) tab->OnPaint(nullptr, PET_VIEW, whole, pixels.data(), 4, 4);
      tab->Release();
    });
    std::thread gl([&] {
      while (!stop) tab->uploadFrame(1);
    });
    std::this_thread::yield();
    tab->forceClose();
    stop = true;
    gl.join();
    tab->releaseJavaReference();
    ui.join();
  }
  EXPECT_EQ(fake::keptFrames(), before);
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
