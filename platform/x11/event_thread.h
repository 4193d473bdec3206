// The platform thread: reads the subclassed windows' X events on its own connection, without
// taking any from the toolkit, and dispatches them as Win32 messages to the windows' current
// procedures. Started by the first watchWindow and kept for the life of the process.
#ifndef NEMBRA_PLATFORM_X11_EVENT_THREAD_H_
#define NEMBRA_PLATFORM_X11_EVENT_THREAD_H_

#include <X11/Xlib.h>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "mouse_codes.h"
#include "windows.h"

namespace Nembra::platform {

// Any thread. The work is done on the platform thread, in the order asked; watching and
// unwatching have taken effect when they return, so no event after the call is missed.
void watchWindow(Window window);
void unwatchWindow(Window window);
// False when the window is not watched. The leave comes as WM_MOUSELEAVE, at once when the
// pointer is not over the window.
bool trackLeave(Window window);

class EventThread {
 public:
  static EventThread* get();  // null when there is no display
  void post(std::function<void(EventThread&)> command);
  // Runs the command on the platform thread and waits for it; inline when called there (a
  // procedure it dispatches to may give a window its procedure back).
  void run(const std::function<void(EventThread&)>& command);

  // Commands, run on the platform thread.
  void watch(Window window);
  void unwatch(Window window);
  void trackLeave(Window window);
  // Cursors (cursors.cc): None for an IDC_ number it does not know.
  Cursor systemCursor(uintptr_t id);
  void showCursor(Cursor cursor);  // None: no cursor

 private:
  struct Watched {
    bool trackLeave = false;
    bool focused = false;
    bool moved = false;  // a WM_MOUSEMOVE was sent; lastX/lastY are its point
    int lastX = 0, lastY = 0;
    WPARAM lastKeyState = 0;
  };
  struct Pointer {
    int x = 0, y = 0;          // relative to the queried window
    int rootX = 0, rootY = 0;
    unsigned mask = 0;         // X modifier and button state
  };

  explicit EventThread(Display* display);
  void loop();
  void runCommands();
  void handle(XEvent& event);

  // Window life and focus.
  void focusChanged(Window window, bool gained);
  void destroyed(Window window);

  // Pointer (pointer_events.cc).
  void rawEvent(XGenericEventCookie& cookie);
  void rawButton(unsigned button, bool pressed);
  void pointerMoved();
  void updateHover(Window under);
  bool queryPointer(Window window, Pointer* pointer);
  Window windowUnderPointer();
  Window pointerTarget(Window under);
  bool nextIsRawMotion();

  // Cursors (cursors.cc).
  Cursor blankCursor();
  void restoreCursor(Window left);

  // Focus proxies (focus_proxies.cc): watched for keys and focus on a watched window's behalf.
  void watchFocusProxies(Window window);
  void unwatchFocusProxies(Window window);
  // The watched window that a key or focus event of this window is for; 0 for none.
  Window keyOwner(Window window) const;

  // Keys (key_events.cc).
  void key(XKeyEvent& event, bool pressed);
  void syncLockKeys();

  Window root_;
  int xiOpcode_ = -1;
  int wakeRead_ = -1, wakeWrite_ = -1;
  std::thread::id threadId_;

  std::mutex mutex_;
  std::deque<std::function<void(EventThread&)>> commands_;  // guarded by mutex_

  // Platform thread only from here on, like the connection itself.
  Display* display_;
  std::unordered_map<Window, Watched> windows_;
  std::unordered_map<Window, Window> proxies_;  // focus proxy -> the watched window it serves
  MouseState mouse_;
  Window hovered_ = 0;
  Time lastTime_ = 0;
  std::unordered_map<uintptr_t, Cursor> cursors_;  // by IDC_ number, made once each
  Cursor blank_ = 0;
  Window cursorWindow_ = 0;  // the window showing a cursor of SetCursor's, if any
};

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_X11_EVENT_THREAD_H_
