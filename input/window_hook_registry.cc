/*
 * Keeps, for each window, its hooks in the order they were made and the one that gets its input.
 * Each method takes the lock for itself, so a hook's destructor, which calls isLast and then
 * remove, relies on hooks being made and destroyed on one thread.
 */
#include "input/window_hook_registry.h"

#include <algorithm>

#include "input/window_hook.h"

namespace Nembra {

WindowHookRegistry& WindowHookRegistry::instance() {
  static WindowHookRegistry* registry = new WindowHookRegistry;
  return *registry;
}

bool WindowHookRegistry::add(WindowHook* handler, WNDPROC* previousProc) {
  std::lock_guard<std::mutex> lock(mutex);
  Window& entry = windows[handler->window];
  const bool first = entry.handlers.empty();
  // Any hook already entered would do, as they all share the procedure the first one read.
  if (!first) *previousProc = entry.handlers.front()->windowProc();
  entry.handlers.push_back(handler);
  entry.input = handler;
  return first;
}

bool WindowHookRegistry::isLast(const WindowHook* handler) {
  std::lock_guard<std::mutex> lock(mutex);
  auto found = windows.find(handler->window);
  return found != windows.end() && found->second.handlers.size() == 1 && found->second.handlers[0] == handler;
}

void WindowHookRegistry::remove(const WindowHook* handler) {
  std::lock_guard<std::mutex> lock(mutex);
  auto found = windows.find(handler->window);
  if (found == windows.end()) return;
  Window& entry = found->second;
  // Erasing keeps the others in order, so back() below is the last made.
  entry.handlers.erase(std::remove(entry.handlers.begin(), entry.handlers.end(), handler), entry.handlers.end());
  if (entry.handlers.empty()) {
    // Without this, add() would find the old entry if the window were hooked again.
    windows.erase(found);
  } else if (entry.input == handler) {
    entry.input = entry.handlers.back();
  }
}

}  // namespace Nembra
