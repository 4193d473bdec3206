// Focus proxies: toolkits such as AWT give the X input focus not to the window that shows the
// content but to a tiny input-only child of its top-level window, so that its keys and focus
// changes arrive there. A watched window's proxies are watched for keys and focus on its behalf.
#include <X11/Xlib.h>

#include <vector>

#include "event_thread.h"

namespace Nembra::platform {
namespace {

// AWT's proxy: an input-only window of 1x1 pixels, a child of one of the window's ancestors below
// the root (the root's own children are other applications' windows).
bool IsFocusProxy(Display* display, Window candidate, Window watched) {
  if (candidate == watched) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, candidate, &attributes)) return false;
  return attributes.c_class == InputOnly && attributes.width == 1 && attributes.height == 1;
}

// The window's parent (0 for the root) and children; false when the window is gone.
bool ParentAndChildren(Display* display, Window window, Window* parent, std::vector<Window>* children) {
  Window root = 0, up = 0, *list = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &up, &list, &count)) return false;
  if (parent) *parent = window == root ? 0 : up;
  if (children) children->assign(list, list + count);
  if (list) XFree(list);
  return true;
}

}  // namespace

void EventThread::watchFocusProxies(Window window) {
  Window parent = 0;
  std::vector<Window> siblings;
  for (Window current = window; ParentAndChildren(display_, current, &parent, nullptr) && parent && parent != root_;
       current = parent) {
    if (!ParentAndChildren(display_, parent, nullptr, &siblings)) return;
    for (Window sibling : siblings) {
      if (!IsFocusProxy(display_, sibling, window) || windows_.count(sibling)) continue;
      XSelectInput(display_, sibling, KeyPressMask | KeyReleaseMask | FocusChangeMask);
      proxies_[sibling] = window;
    }
  }
}

void EventThread::unwatchFocusProxies(Window window) {
  for (auto it = proxies_.begin(); it != proxies_.end();) {
    if (it->second != window) {
      ++it;
      continue;
    }
    XSelectInput(display_, it->first, NoEventMask);
    it = proxies_.erase(it);
  }
}

Window EventThread::keyOwner(Window window) const {
  if (windows_.count(window)) return window;
  auto proxy = proxies_.find(window);
  return proxy == proxies_.end() ? 0 : proxy->second;
}

}  // namespace Nembra::platform
