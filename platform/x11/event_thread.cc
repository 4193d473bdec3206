/*
 * Owns one X connection and the thread that reads it, turning the events of watched windows into
 * Win32 messages. Other threads reach the connection by queueing commands: post() returns at once,
 * run() waits, and a byte in a pipe wakes the loop from its poll. Each pass of the loop runs the
 * queued commands, handles the pending events, then sleeps. A window enters through watch() and
 * leaves through unwatch() or its destruction, which is reported as WM_NCDESTROY.
 */
#include "event_thread.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <future>
#include <memory>

#include "input_state.h"
#include "window_procs.h"
#include "x_display.h"

namespace Nembra::platform {
namespace {

// Button events are left out because X lets only one client select presses on a window; buttons
// come from the raw events below.
constexpr long kWindowEvents = PointerMotionMask | KeyPressMask | KeyReleaseMask | EnterWindowMask |
                               LeaveWindowMask | FocusChangeMask | StructureNotifyMask;

// Raw events are global and never taken from anyone; XI 2.2 delivers them during grabs too.
bool selectRawPointerEvents(Display* display, Window root, int* opcode) {
  int event, error;
  if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error)) return false;
  int major = 2, minor = 2;
  if (XIQueryVersion(display, &major, &minor) != Success) return false;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawButtonPress);
  XISetMask(bits, XI_RawButtonRelease);
  XISetMask(bits, XI_RawMotion);
  XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
  XISelectEvents(display, root, &mask, 1);
  return true;
}

}  // namespace

EventThread* EventThread::get() {
  static EventThread* thread = [] () -> EventThread* {
    Display* display = openQuietDisplay();
    return display ? new EventThread(display) : nullptr;
  }();
  return thread;
}

// Never destroyed: the thread runs until the process ends, detached.
EventThread::EventThread(Display* display) : root_(DefaultRootWindow(display)), display_(display) {
  selectRawPointerEvents(display_, root_, &xiOpcode_);
  // Without it every held key repeats as a release and a press.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display_, True, &supported);
  syncLockKeys();
  XSync(display_, False);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
  // The lock makes threadId_ visible to the thread before it dispatches anything.
  std::lock_guard<std::mutex> lock(mutex_);
  std::thread thread([this] { loop(); });
  threadId_ = thread.get_id();
  thread.detach();
}

void EventThread::post(std::function<void(EventThread&)> command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(std::move(command));
  }
  // Written after the command is queued, so the woken loop finds it. If the pipe is full the byte
  // is dropped without harm, as the unread ones already end the poll.
  const char byte = 1;
  [[maybe_unused]] ssize_t written = write(wakeWrite_, &byte, 1);
}

void EventThread::run(const std::function<void(EventThread&)>& command) {
  // Waiting here for its own queue would block the platform thread forever.
  if (std::this_thread::get_id() == threadId_) {
    command(*this);
    return;
  }
  // Shared with the queued command, because the waiter may wake and return while set_value() is
  // still finishing.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  post([command, done](EventThread& thread) {
    command(thread);
    done->set_value();
  });
  finished.wait();
}

void EventThread::loop() {
  { std::lock_guard<std::mutex> lock(mutex_); }
  pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  for (;;) {
    runCommands();
    // Xlib may have read events into its own queue during a command or a handler, where poll()
    // would not see them, so that queue is emptied before sleeping.
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      handle(event);
    }
    poll(fds, 2, -1);
    char drain[64];
    while (read(wakeRead_, drain, sizeof(drain)) > 0) {
    }
  }
}

void EventThread::runCommands() {
  for (;;) {
    std::function<void(EventThread&)> command;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (commands_.empty()) return;
      command = std::move(commands_.front());
      commands_.pop_front();
    }
    // Called with the mutex released, so a command may itself post() or run() without deadlock.
    command(*this);
  }
}

void EventThread::handle(XEvent& event) {
  if (event.type == GenericEvent) {
    if (event.xcookie.extension == xiOpcode_ && XGetEventData(display_, &event.xcookie)) {
      rawEvent(event.xcookie);
      XFreeEventData(display_, &event.xcookie);
    }
    return;
  }
  switch (event.type) {
    case KeyPress:
    case KeyRelease:
      if (Window owner = keyOwner(event.xkey.window)) {
        event.xkey.window = owner;
        key(event.xkey, event.type == KeyPress);
      }
      return;
    case MotionNotify:
      lastTime_ = event.xmotion.time;
      pointerMoved();
      return;
    case EnterNotify:
    case LeaveNotify:
      lastTime_ = event.xcrossing.time;
      pointerMoved();
      return;
    case FocusIn:
    case FocusOut:
      // Grab changes and focus moving inside the window are not focus changes for Win32.
      if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) return;
      if (event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointer) return;
      if (Window owner = keyOwner(event.xfocus.window)) focusChanged(owner, event.type == FocusIn);
      return;
    case MappingNotify:
      // Keysym lookups use Xlib's cached keymap.
      XRefreshKeyboardMapping(&event.xmapping);
      return;
    case DestroyNotify:
      if (event.xdestroywindow.window == event.xdestroywindow.event) destroyed(event.xdestroywindow.window);
      return;
    default:
      return;
  }
}

void EventThread::watch(Window window) {
  if (windows_.count(window)) return;
  // Events are selected before the existence check: a window that dies after the check still
  // reports DestroyNotify, and one already gone is caught below.
  XSelectInput(display_, window, kWindowEvents);
  XSync(display_, False);
  // It may have gone between the caller's check and now: then it has had its last message.
  if (!windowExists(display_, window)) {
    dispatchToWindow(window, WM_NCDESTROY, 0, 0, lastTime_);
    forgetWindow(window);
    return;
  }
  Watched& watched = windows_[window];
  watchFocusProxies(window);
  Window focus;
  int revert;
  XGetInputFocus(display_, &focus, &revert);
  // Records focus already held without sending WM_SETFOCUS; otherwise the first FocusOut would
  // look like no change and be dropped.
  watched.focused = keyOwner(focus) == window;
}

void EventThread::unwatch(Window window) {
  if (!windows_.erase(window)) return;
  unwatchFocusProxies(window);
  if (hovered_ == window) hovered_ = 0;
  restoreCursor(window);
  XSelectInput(display_, window, NoEventMask);
  XSync(display_, False);
}

void EventThread::focusChanged(Window window, bool gained) {
  auto found = windows_.find(window);
  if (found == windows_.end() || found->second.focused == gained) return;
  found->second.focused = gained;
  if (gained) {
    syncLockKeys();
  } else {
    // Later key releases go to whichever window has the focus then, so keys held now would
    // otherwise stay down.
    releaseAllKeys();
  }
  dispatchToWindow(window, gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, lastTime_);
}

void EventThread::destroyed(Window window) {
  // Erased before the dispatch, so if the procedure unhooks itself on WM_NCDESTROY, unwatch()
  // finds nothing to do and sends no request for the dead window.
  if (!windows_.erase(window)) return;
  unwatchFocusProxies(window);
  if (hovered_ == window) hovered_ = 0;
  // Only forgotten, not undefined as in unwatch(): the window is gone.
  if (cursorWindow_ == window) cursorWindow_ = 0;
  dispatchToWindow(window, WM_NCDESTROY, 0, 0, lastTime_);
  forgetWindow(window);
}

void watchWindow(Window window) {
  if (EventThread* thread = EventThread::get()) thread->run([window](EventThread& t) { t.watch(window); });
}

void unwatchWindow(Window window) {
  if (EventThread* thread = EventThread::get()) thread->run([window](EventThread& t) { t.unwatch(window); });
}

bool trackLeave(Window window) {
  EventThread* thread = EventThread::get();
  if (!thread || !isSubclassed(window)) return false;
  // Queued even on the platform thread, so a procedure that asks for tracking is not re-entered
  // with WM_MOUSELEAVE from inside this call.
  thread->post([window](EventThread& t) { t.trackLeave(window); });
  return true;
}

}  // namespace Nembra::platform
