// A tab as the Java side drives it: through the natives, into a texture of the test's context.
#ifndef NEMBRA_TESTS_TABS_GL_TEXTURE_TAB_H_
#define NEMBRA_TESTS_TABS_GL_TEXTURE_TAB_H_

#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tabs/gl_tab_client.h"
#include "tabs/natives.h"
#include "tabs/tab_opener.h"
#include "tests/support/web_process_support.h"
#include "tests/tabs/surfaceless_gl.h"

// Needs a GL context current on the calling thread from construction to destruction, since both
// ends work on texture_.
class GLTextureTab {
 public:
  explicit GLTextureTab(const std::string& url) : tab_(Nembra::openTab(nullptr, url, std::chrono::seconds(30))) {
    glGenTextures(1, &texture_);
    resize(160, 120);
  }
  ~GLTextureTab() {
    if (tab_) {
      // Close comes before release: releaseTab gives up the Java side's reference, after which
      // handle() must not be used.
      Java_marlune_vistan_VistanTab_forceClose(nullptr, nullptr, handle());
      Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handle());
    }
    glDeleteTextures(1, &texture_);
  }
  bool opened() const { return tab_ != nullptr; }
  void resize(int width, int height) { Java_marlune_vistan_VistanTab_onResize(nullptr, nullptr, handle(), 0, 0, width, height); }
  void update() { Java_marlune_vistan_GLTab_updateGLTexture(nullptr, nullptr, handle(), static_cast<jint>(texture_)); }
  void load(const std::string& url) { loadUrl(tab_, url); }
  // Reads the whole texture back for each pixel asked for; gives 0 where the texture has no image.
  uint32_t argb(int x, int y) const { return readTexture(texture_).argb(x, y); }
  // The centre of the 160 x 120 set at construction; after a larger resize it is merely a point
  // inside.
  uint32_t middle() const { return argb(80, 60); }

 private:
  jlong handle() const { return reinterpret_cast<jlong>(tab_); }
  Nembra::GLTabClient* tab_;
  GLuint texture_ = 0;
};

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Uploads every tab's frames, as a render loop does,
// until each shows its colour in the middle; false after 20 s without.
inline ::testing::AssertionResult showColours(const std::vector<std::pair<GLTextureTab*, uint32_t>>& expected) {
  std::vector<uint32_t> seen(expected.size());
  bool shown = eventually([&] {
    bool all = true;
    for (size_t i = 0; i < expected.size(); ++i) {
      expected[i].first->update();
      seen[i] = expected[i].first->middle();
      // The loop goes on past a mismatch, so that each tab gets its upload in each round and seen
      // is complete for the failure message.
      all = seen[i] == expected[i].second && all;
    }
    return all;
  }, 20000);
  if (shown) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "middle pixels:";
  for (size_t i = 0; i < seen.size(); ++i) failure << std::hex << " " << seen[i] << " (want " << expected[i].second << ")";
  return failure;
}

// The script follows the div, so it can already use spinner. Both strings go in unescaped: a
// single quote in colour or a closing script tag in script would break the page.
inline std::string colourPage(const Nembra::test::HttpServer& server, const char* colour, const std::string& script = "") {
  return reporter(server) + "<body style='margin:0;background:" + colour + "'><div id=spinner></div><script>" + script +
         "</script></body>";
}

#endif  // NEMBRA_TESTS_TABS_GL_TEXTURE_TAB_H_
