// CEF's cursor types for the CSS cursor names that pages report. Pure, any thread.
#ifndef NEMBRA_ENGINE_WPE_VIEW_CURSORS_H_
#define NEMBRA_ENGINE_WPE_VIEW_CURSORS_H_

#include "include/internal/cef_types.h"

namespace Nembra::engine {

// CT_POINTER for a name CSS does not define.
cef_cursor_type_t cursorTypeForCss(const char* name);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_VIEW_CURSORS_H_
