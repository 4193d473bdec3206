// Win32's system cursors over X font cursors, shown on the subclassed window under the pointer.
// The cursors live on the platform thread's connection, which alone defines them on windows.
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

#include <atomic>

#include "event_thread.h"

namespace Nembra::platform {
namespace {

struct SystemCursor {
  uintptr_t id;  // the IDC_ resource number
  unsigned shape;
  const char* name;  // the cursor font's name for the shape, given to the cursor for XFixes
};

constexpr SystemCursor kSystemCursors[] = {
    {32512, XC_left_ptr, "left_ptr"},
    {32513, XC_xterm, "xterm"},
    {32514, XC_watch, "watch"},
    {32515, XC_crosshair, "crosshair"},
    {32516, XC_center_ptr, "center_ptr"},
    {32642, XC_bottom_right_corner, "bottom_right_corner"},
    {32643, XC_bottom_left_corner, "bottom_left_corner"},
    {32644, XC_sb_h_double_arrow, "sb_h_double_arrow"},
    {32645, XC_sb_v_double_arrow, "sb_v_double_arrow"},
    {32646, XC_fleur, "fleur"},
    {32648, XC_circle, "circle"},
    {32649, XC_hand2, "hand2"},
    {32650, XC_watch, "watch"},
    {32651, XC_question_arrow, "question_arrow"},
};

std::atomic<HCURSOR> current{nullptr};

}  // namespace

Cursor EventThread::systemCursor(uintptr_t id) {
  auto found = cursors_.find(id);
  if (found != cursors_.end()) return found->second;
  for (const SystemCursor& system : kSystemCursors) {
    if (system.id != id) continue;
    const Cursor cursor = XCreateFontCursor(display_, system.shape);
    XFixesSetCursorName(display_, cursor, system.name);
    XSync(display_, False);
    cursors_[id] = cursor;
    return cursor;
  }
  return None;
}

// A cursor of one transparent pixel, for a null cursor: Win32 then shows none.
Cursor EventThread::blankCursor() {
  if (blank_) return blank_;
  const char bits = 0;
  const Pixmap pixmap = XCreateBitmapFromData(display_, root_, &bits, 1, 1);
  XColor black{};
  blank_ = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display_, pixmap);
  return blank_;
}

void EventThread::showCursor(Cursor cursor) {
  const Window target = pointerTarget(hovered_);
  if (!target) return;
  if (cursorWindow_ && cursorWindow_ != target) XUndefineCursor(display_, cursorWindow_);
  XDefineCursor(display_, target, cursor ? cursor : blankCursor());
  XSync(display_, False);
  cursorWindow_ = target;
}

// The window's own cursor again: none defined, as before the first SetCursor.
void EventThread::restoreCursor(Window left) {
  if (!cursorWindow_ || cursorWindow_ != left) return;
  XUndefineCursor(display_, cursorWindow_);
  XSync(display_, False);
  cursorWindow_ = 0;
}

}  // namespace Nembra::platform

using namespace Nembra::platform;

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  EventThread* thread = EventThread::get();
  if (instance || !thread) return nullptr;
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  Cursor cursor = None;
  thread->run([id, &cursor](EventThread& t) { cursor = t.systemCursor(id); });
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(cursor));
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = current.exchange(cursor);
  if (EventThread* thread = EventThread::get()) {
    const Cursor xCursor = static_cast<Cursor>(reinterpret_cast<uintptr_t>(cursor));
    thread->post([xCursor](EventThread& t) { t.showCursor(xCursor); });
  }
  return previous;
}
