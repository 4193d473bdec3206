#include "x_display.h"

#include <X11/Xlibint.h>

namespace nembra::platform {
namespace {

int DropError(Display*, xError*, XExtCodes*, int* result) {
  *result = 0;
  return 1;
}

struct QueryState {
  std::mutex mutex;
  Display* display = nullptr;  // guarded by mutex
  bool opened = false;         // guarded by mutex
};

// Heap-allocated and never freed: callers on other threads may still query while the process exits.
QueryState& State() {
  static QueryState* state = new QueryState;
  return *state;
}

}  // namespace

Display* OpenQuietDisplay() {
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  XExtCodes* codes = XAddExtension(display);
  XESetError(display, codes->extension, DropError);
  return display;
}

QueryDisplay::QueryDisplay() : lock_(State().mutex) {
  QueryState& state = State();
  if (!state.opened) {
    state.opened = true;
    state.display = OpenQuietDisplay();
  }
  display_ = state.display;
}

bool WindowExists(Display* display, Window window) {
  XWindowAttributes attributes;
  return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0;
}

Window WalkDownFrom(Window root, const std::function<Window(Window)>& childOf,
                    const std::function<bool(Window)>& stopsAt) {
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

}  // namespace nembra::platform
