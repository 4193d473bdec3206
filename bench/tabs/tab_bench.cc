/*
 * Starts the runtime only once a GL context is confirmed, and ties one opened tab and its texture
 * to each object's lifetime.
 */
#include "bench/tabs/tab_bench.h"

#include <cstdio>

#include "runtime/runtime_thread.h"
#include "tabs/tab_opener.h"

namespace Nembra::test {

bool startRuntimeBeside(const SurfacelessGL& gl) {
  if (!gl.ok()) {
    std::printf("no EGL surfaceless context\n");
    return false;
  }
  initializeCEF();
  return true;
}

BenchTab::BenchTab(const std::string& url, int width, int height)
    : tab(openTab(nullptr, url, kBrowserCreationTimeout)) {
  glGenTextures(1, &texture);
  if (tab) tab->onResize(0, 0, width, height);
}

BenchTab::~BenchTab() {
  if (tab) {
    // Closing comes first, because the tab may be gone once its reference is released.
    tab->forceClose();
    tab->releaseJavaReference();
  }
  glDeleteTextures(1, &texture);
}

}  // namespace Nembra::test
