/*
 * Shows a page's cursor with the stock Win32 cursors: a CEF type is mapped to an IDC_ name, which
 * is then loaded and set. No state is kept between calls.
 */
#include "input/page_cursor.h"

namespace Nembra {

LPCWSTR systemCursorName(cef_cursor_type_t type) {
  switch (type) {
    case CT_NONE: return nullptr;
    case CT_CROSS: case CT_CELL: return IDC_CROSS;
    case CT_HAND: case CT_GRAB: case CT_GRABBING: return IDC_HAND;
    case CT_IBEAM: case CT_VERTICALTEXT: return IDC_IBEAM;
    case CT_WAIT: return IDC_WAIT;
    case CT_PROGRESS: return IDC_APPSTARTING;
    case CT_HELP: return IDC_HELP;
    case CT_EASTRESIZE: case CT_WESTRESIZE: case CT_EASTWESTRESIZE: case CT_COLUMNRESIZE: return IDC_SIZEWE;
    case CT_NORTHRESIZE: case CT_SOUTHRESIZE: case CT_NORTHSOUTHRESIZE: case CT_ROWRESIZE: return IDC_SIZENS;
    case CT_NORTHEASTRESIZE: case CT_SOUTHWESTRESIZE: case CT_NORTHEASTSOUTHWESTRESIZE: return IDC_SIZENESW;
    case CT_NORTHWESTRESIZE: case CT_SOUTHEASTRESIZE: case CT_NORTHWESTSOUTHEASTRESIZE: return IDC_SIZENWSE;
    case CT_MOVE: case CT_MIDDLEPANNING: case CT_EASTPANNING: case CT_NORTHPANNING: case CT_NORTHEASTPANNING:
    case CT_NORTHWESTPANNING: case CT_SOUTHPANNING: case CT_SOUTHEASTPANNING: case CT_SOUTHWESTPANNING:
    case CT_WESTPANNING:
      return IDC_SIZEALL;
    case CT_NODROP: case CT_NOTALLOWED: return IDC_NO;
    // CT_POINTER ends here, and so does CT_CUSTOM, whose own image is not used.
    default: return IDC_ARROW;
  }
}

void showPageCursor(cef_cursor_type_t type) {
  // A null name has to skip LoadCursorW, since SetCursor(nullptr) is what takes the cursor off the
  // screen. The loaded cursors are shared system ones, so none is destroyed afterwards.
  LPCWSTR name = systemCursorName(type);
  SetCursor(name ? LoadCursorW(nullptr, name) : nullptr);
}

}  // namespace Nembra
