/*
 * Keeps one process-wide Xlib connection for queries, opened by the first QueryDisplay and lent
 * out under its lock, plus helpers that probe a window or descend a window tree.
 */
#include "x_display.h"

#include <X11/Xlibint.h>

namespace Nembra::platform {
namespace {

// The nonzero return tells Xlib the error is handled, so the process-wide handler is not called;
// the zero result makes the waiting request report failure.
int dropError(Display*, xError*, XExtCodes*, int* result) {
  *result = 0;
  return 1;
}

struct QueryState {
  std::mutex mutex;
  Display* display = nullptr;  // guarded by mutex
  bool opened = false;         // guarded by mutex
};

// Heap-allocated and never freed: callers on other threads may still query while the process exits.
QueryState& queryState() {
  static QueryState* state = new QueryState;
  return *state;
}

}  // namespace

Display* openQuietDisplay() {
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  XExtCodes* codes = XAddExtension(display);
  XESetError(display, codes->extension, dropError);
  return display;
}

QueryDisplay::QueryDisplay() : lock_(queryState().mutex) {
  QueryState& state = queryState();
  if (!state.opened) {
    // Set before the attempt, so a failed open is not retried: display stays null for later
    // queries too.
    state.opened = true;
    state.display = openQuietDisplay();
  }
  display_ = state.display;
}

bool windowExists(Display* display, Window window) {
  XWindowAttributes attributes;
  return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0;
}

Window walkDownFrom(Window root, const std::function<Window(Window)>& childOf,
                    const std::function<bool(Window)>& stopsAt) {
  // Ends the walk even if childOf never runs out of children.
  constexpr int kMaxDepth = 32;
  Window current = root;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    const Window child = childOf(current);
    if (!child) break;
    current = child;
    if (stopsAt(current)) break;
  }
  return current;
}

}  // namespace Nembra::platform
