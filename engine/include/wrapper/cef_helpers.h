#ifndef CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_
#define CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_

#include <cstdio>
#include <cstdlib>

#include "include/cef_task.h"

// Checked in every build, not only with assertions on: a thread rule broken is a data race,
// and stopping where it happens beats memory corrupted later. A check is one call of
// CefCurrentlyOn (bench/engine/thread_check_bench.cc measures it).
#define CEF_REQUIRE_UI_THREAD() CEF_REQUIRE_THREAD(TID_UI)
#define CEF_REQUIRE_RENDERER_THREAD() CEF_REQUIRE_THREAD(TID_RENDERER)
#define CEF_REQUIRE_THREAD(id) \
  (CefCurrentlyOn(id) ? static_cast<void>(0) : cef_thread_rule_broken(#id, __func__, __FILE__, __LINE__))

[[noreturn]] inline void cef_thread_rule_broken(const char* thread, const char* function, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s called off %s\n", file, line, function, thread);
  std::abort();
}

#endif  // CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_
