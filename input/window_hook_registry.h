// The process-wide map from a window to the hooks of the tabs opened on it.
// Each window's hooks are kept in the order they were made. One of them is the window's input
// hook, the one HookWindowProc gives the window's messages to: the last one made, unless a tab
// took the input since (takeInput); when it goes, the last made of the others takes over.
// Threads: hooks are added and removed on the UI thread (see WindowHook), found on the window's
// thread, and takeInput comes from any thread; one lock makes them mutually exclusive.
#ifndef NEMBRA_INPUT_WINDOW_HOOK_REGISTRY_H_
#define NEMBRA_INPUT_WINDOW_HOOK_REGISTRY_H_

#include <mutex>
#include <unordered_map>
#include <vector>

#include "windows.h"

namespace Nembra {

class WindowHook;

class WindowHookRegistry {
 public:
  // The process's registry: created when the library loads, never destroyed, so that a window
  // thread still dispatching while the process exits finds it intact.
  static WindowHookRegistry& instance();

  // Enters the handler under its window as the window's input handler. True when it is the
  // window's first, which is to install HookWindowProc; otherwise *previousProc is set to the
  // procedure the first one read, so that no handler ever takes HookWindowProc as its own.
  bool add(WindowHook* handler, WNDPROC* previousProc);
  // True when the handler is the only one left on its window, which is to give the window its
  // procedure back before it is removed.
  bool isLast(const WindowHook* handler);
  void remove(const WindowHook* handler);

  // Calls take(handler) under the lock for the window's input handler and, should take refuse it
  // (it is going), for the others from the last made on; returns the first taken, or null.
  template <class Take>
  WindowHook* find(HWND window, Take take) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = windows.find(window);
    if (found == windows.end()) return nullptr;
    const Window& entry = found->second;
    if (take(entry.input)) return entry.input;
    for (auto other = entry.handlers.rbegin(); other != entry.handlers.rend(); ++other) {
      if (*other != entry.input && take(*other)) return *other;
    }
    return nullptr;
  }

  // Calls visit(handler) under the lock for every handler on the window; visit takes no lock
  // that adding or removing a handler holds.
  template <class Visit>
  void forEach(HWND window, Visit visit) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = windows.find(window);
    if (found == windows.end()) return;
    for (WindowHook* handler : found->second.handlers) visit(handler);
  }

  // Makes the first handler for which chosen(handler) holds its window's input handler; false
  // when there is none.
  template <class Chosen>
  bool takeInput(Chosen chosen) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [window, entry] : windows) {
      for (WindowHook* handler : entry.handlers) {
        if (chosen(handler)) {
          entry.input = handler;
          return true;
        }
      }
    }
    return false;
  }

 private:
  struct Window {
    std::vector<WindowHook*> handlers;  // in the order they were added; not owning
    WindowHook* input = nullptr;        // one of handlers
  };

  std::mutex mutex;
  std::unordered_map<HWND, Window> windows;  // guarded by mutex; no entry without handlers
};

}  // namespace Nembra

#endif  // NEMBRA_INPUT_WINDOW_HOOK_REGISTRY_H_
