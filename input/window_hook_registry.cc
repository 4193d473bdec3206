#include "input/window_hook_registry.h"

#include "input/window_hook.h"

WindowHookRegistry& WindowHookRegistry::instance() {
  static WindowHookRegistry* registry = new WindowHookRegistry;
  return *registry;
}

bool WindowHookRegistry::registerHandler(WindowHook* handler) {
  std::lock_guard<std::mutex> lock(mutex);
  return handlers.emplace(handler->window, handler).second;
}

void WindowHookRegistry::remove(HWND window, const WindowHook* handler) {
  std::lock_guard<std::mutex> lock(mutex);
  auto found = handlers.find(window);
  if (found != handlers.end() && found->second == handler) handlers.erase(found);
}

void WindowHookRegistry::addSharingTab(HWND window, BrowserClient* tab) {
  std::lock_guard<std::mutex> lock(mutex);
  sharingTabs.emplace(window, tab);
}

void WindowHookRegistry::removeSharingTab(HWND window, const BrowserClient* tab) {
  std::lock_guard<std::mutex> lock(mutex);
  auto [first, last] = sharingTabs.equal_range(window);
  for (auto entry = first; entry != last; ++entry) {
    if (entry->second == tab) {
      sharingTabs.erase(entry);
      return;
    }
  }
}

// Under the lock, so that no refused hook, and with it its tab, goes meanwhile; visit takes no
// lock that a hook's creation or destruction holds.
void WindowHookRegistry::forEachSharingTab(HWND window, const std::function<void(BrowserClient*)>& visit) {
  std::lock_guard<std::mutex> lock(mutex);
  auto [first, last] = sharingTabs.equal_range(window);
  for (auto entry = first; entry != last; ++entry) visit(entry->second);
}
