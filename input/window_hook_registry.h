// The process-wide map from a window to the one handler registered for it.
// Threads: changed on the UI thread (or wherever a hook dies), read on the window's thread; one
// lock makes register, remove and find mutually exclusive.
#ifndef NEMBRA_INPUT_WINDOW_HOOK_REGISTRY_H_
#define NEMBRA_INPUT_WINDOW_HOOK_REGISTRY_H_

#include <functional>
#include <mutex>
#include <unordered_map>

#include "windows.h"

class BrowserClient;
class WindowHook;

class WindowHookRegistry {
 public:
  // The process's registry: created when the library loads, never destroyed, so that a window
  // thread still dispatching while the process exits finds it intact.
  static WindowHookRegistry& instance();

  // False, and nothing entered, when the window has an entry already.
  bool registerHandler(WindowHook* handler);
  // Removes the window's entry, if it names this handler. Removing by handler keeps a refused
  // second hook from taking the first one's entry with it.
  void remove(HWND window, const WindowHook* handler);
  // Tabs on a window that has a hook already: they get no input, but hear of the window's end.
  // Entered and removed by their refused hook, which holds the tab meanwhile.
  void addSharingTab(HWND window, BrowserClient* tab);
  void removeSharingTab(HWND window, const BrowserClient* tab);
  void forEachSharingTab(HWND window, const std::function<void(BrowserClient*)>& visit);

  // Calls take(handler) with the window's handler under the lock; take decides whether the
  // handler can still be used (took a reference) and find returns it, or null.
  template <class Take>
  WindowHook* find(HWND window, Take take) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = handlers.find(window);
    return found != handlers.end() && take(found->second) ? found->second : nullptr;
  }

 private:
  std::mutex mutex;
  std::unordered_map<HWND, WindowHook*> handlers;             // guarded by mutex; not owning
  std::unordered_multimap<HWND, BrowserClient*> sharingTabs;  // guarded by mutex; not owning
};

#endif  // NEMBRA_INPUT_WINDOW_HOOK_REGISTRY_H_
