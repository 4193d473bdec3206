// Xlib connections of the library's own, apart from the toolkit's.
#ifndef NEMBRA_PLATFORM_X11_X_DISPLAY_H_
#define NEMBRA_PLATFORM_X11_X_DISPLAY_H_

#include <X11/Xlib.h>

#include <functional>
#include <mutex>

namespace Nembra::platform {

// Opens a connection whose protocol errors stay on it: they are dropped as long as they come
// back while Xlib waits for a reply (follow one-way requests with XSync), so a window that
// vanishes under us never reaches the toolkit's process-wide error handler. Null without a
// display.
Display* openQuietDisplay();

// The connection for queries made on callers' threads (existence, pointer, coordinates).
// Opened on first use and kept for the life of the process. The lock serializes its users.
class QueryDisplay {
 public:
  QueryDisplay();
  Display* get() const { return display_; }
  explicit operator bool() const { return display_ != nullptr; }

 private:
  std::unique_lock<std::mutex> lock_;
  Display* display_;
};

bool windowExists(Display* display, Window window);

// Down from the root, each step to the child that childOf names (0: none), to the first
// window that stopsAt takes. Returns that window, or the deepest one reached when none takes
// it (the root itself when its first step finds no child). At most 32 levels.
Window walkDownFrom(Window root, const std::function<Window(Window)>& childOf,
                    const std::function<bool(Window)>& stopsAt);

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_X11_X_DISPLAY_H_
