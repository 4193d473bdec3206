// What the natives' handle check costs per call: the lookup of an issued handle (a counted
// reference taken and dropped) and the refusal of a released one, with 1 to 1024 tabs issued.
// The tabs are made directly, without an engine: the check touches nothing else.
#include <jni.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "tabs/gl_tab_client.h"
#include "tabs/natives.h"
#include "tabs/tab_handles.h"

namespace {

using Nembra::CreationWaiter;
using Nembra::GLTabClient;
using Nembra::issueTabHandle;
using Nembra::tabOfHandle;

using Clock = std::chrono::steady_clock;
constexpr int kCalls = 2'000'000;

template <typename Call>
double nanosPerCall(Call call) {
  auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i) call(i);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kCalls;
}

jlong handleOf(GLTabClient* tab) { return reinterpret_cast<jlong>(tab); }

}  // namespace

int main() {
  std::printf("%8s %16s %18s %22s\n", "tabs", "lookup ns/call", "refusal ns/call", "updateGLTexture(stale)");
  for (int count : {1, 16, 256, 1024}) {
    std::vector<GLTabClient*> tabs;
    for (int i = 0; i < count; ++i) {
      auto* tab = new GLTabClient(std::make_shared<CreationWaiter>());
      tab->AddRef();  // the Java side's reference, as the opener takes it
      issueTabHandle(tab);
      tabs.push_back(tab);
    }
    auto* released = new GLTabClient(std::make_shared<CreationWaiter>());
    released->AddRef();
    issueTabHandle(released);
    const jlong stale = handleOf(released);
    Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, stale);

    volatile bool sink = false;
    double lookup = nanosPerCall([&](int i) { sink = tabOfHandle(handleOf(tabs[i % count])) != nullptr; });
    double refusal = nanosPerCall([&](int) { sink = tabOfHandle(stale) != nullptr; });
    double native = nanosPerCall([&](int) { Java_marlune_vistan_GLTab_updateGLTexture(nullptr, nullptr, stale, 1); });
    std::printf("%8d %16.1f %18.1f %22.1f\n", count, lookup, refusal, native);
    for (GLTabClient* tab : tabs) Java_marlune_vistan_VistanTab_releaseTab(nullptr, nullptr, handleOf(tab));
  }
  return 0;
}
