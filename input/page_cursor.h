// The window's cursor for the cursor a page shows.
#ifndef NEMBRA_INPUT_PAGE_CURSOR_H_
#define NEMBRA_INPUT_PAGE_CURSOR_H_

#include "include/internal/cef_types.h"
#include "windows.h"

namespace Nembra {

// The system cursor's IDC_ name for a CEF cursor type; null for CT_NONE, which shows none.
// Types Win32 has no system cursor for get the nearest one, or the arrow.
LPCWSTR systemCursorName(cef_cursor_type_t type);

// UI thread: shows the type's cursor over the window under the pointer, as Win32's SetCursor
// does, until the pointer leaves that window.
void showPageCursor(cef_cursor_type_t type);

}  // namespace Nembra

#endif  // NEMBRA_INPUT_PAGE_CURSOR_H_
