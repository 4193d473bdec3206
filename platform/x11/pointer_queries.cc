// Win32's pointer and coordinate queries, answered from the X server on the query connection.
#include "window_procs.h"
#include "event_thread.h"
#include "x_display.h"

using namespace Nembra::platform;

BOOL GetCursorPos(LPPOINT point) {
  QueryDisplay display;
  if (!display || !point) return FALSE;
  Window root, child;
  int rootX, rootY, x, y;
  unsigned mask;
  if (!XQueryPointer(display.get(), DefaultRootWindow(display.get()), &root, &child, &rootX, &rootY, &x, &y, &mask)) {
    return FALSE;
  }
  point->x = rootX;
  point->y = rootY;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  QueryDisplay display;
  if (!display || !point) return FALSE;
  Window child;
  int x, y;
  if (!XTranslateCoordinates(display.get(), DefaultRootWindow(display.get()), xWindowOf(window), point->x,
                             point->y, &x, &y, &child)) {
    return FALSE;
  }
  point->x = x;
  point->y = y;
  return TRUE;
}

// Down from the root through the mapped windows at the point; a subclassed window ends the
// walk, as the application's own window is what Win32 would name.
HWND WindowFromPoint(POINT point) {
  QueryDisplay display;
  if (!display) return nullptr;
  const Window root = DefaultRootWindow(display.get());
  auto childAtPoint = [&](Window window) -> Window {
    Window child = 0;
    int x, y;
    return XTranslateCoordinates(display.get(), root, window, point.x, point.y, &x, &y, &child) ? child : 0;
  };
  const Window found = walkDownFrom(root, childAtPoint, isSubclassed);
  return found == root ? nullptr : hwndOf(found);
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || track->dwFlags != TME_LEAVE) return FALSE;
  return trackLeave(xWindowOf(track->hwndTrack)) ? TRUE : FALSE;
}
