#include "input/window_hook_registry.h"

#include "input/window_message_handler.h"

WindowHookRegistry& WindowHookRegistry::instance() {
  static WindowHookRegistry* registry = new WindowHookRegistry;
  return *registry;
}

bool WindowHookRegistry::registerHandler(WindowMessageHandler* handler) {
  std::lock_guard<std::mutex> lock(mutex);
  return handlers.emplace(handler->window, handler).second;
}

void WindowHookRegistry::remove(HWND window, const WindowMessageHandler* handler) {
  std::lock_guard<std::mutex> lock(mutex);
  auto found = handlers.find(window);
  if (found != handlers.end() && found->second == handler) handlers.erase(found);
}
