/*
 * Translates a CSS cursor keyword into CEF's cursor type by a linear search through a constant
 * table. Names must match exactly, including case, and two keywords may share a type, as "move"
 * and "all-scroll" do.
 */
#include "wpe/view_cursors.h"

#include <cstring>

namespace Nembra::engine {
namespace {

struct CssCursor {
  const char* name;
  cef_cursor_type_t type;
};

// CSS's cursor keywords (a page's "auto" is resolved before it comes here).
constexpr CssCursor kCursors[] = {
    {"default", CT_POINTER},        {"pointer", CT_HAND},
    {"text", CT_IBEAM},             {"vertical-text", CT_VERTICALTEXT},
    {"crosshair", CT_CROSS},        {"wait", CT_WAIT},
    {"progress", CT_PROGRESS},      {"help", CT_HELP},
    {"move", CT_MOVE},              {"all-scroll", CT_MOVE},
    {"not-allowed", CT_NOTALLOWED}, {"no-drop", CT_NODROP},
    {"copy", CT_COPY},              {"alias", CT_ALIAS},
    {"cell", CT_CELL},              {"context-menu", CT_CONTEXTMENU},
    {"grab", CT_GRAB},              {"grabbing", CT_GRABBING},
    {"zoom-in", CT_ZOOMIN},         {"zoom-out", CT_ZOOMOUT},
    {"none", CT_NONE},              {"e-resize", CT_EASTRESIZE},
    {"n-resize", CT_NORTHRESIZE},   {"ne-resize", CT_NORTHEASTRESIZE},
    {"nw-resize", CT_NORTHWESTRESIZE}, {"s-resize", CT_SOUTHRESIZE},
    {"se-resize", CT_SOUTHEASTRESIZE}, {"sw-resize", CT_SOUTHWESTRESIZE},
    {"w-resize", CT_WESTRESIZE},    {"ns-resize", CT_NORTHSOUTHRESIZE},
    {"ew-resize", CT_EASTWESTRESIZE}, {"nesw-resize", CT_NORTHEASTSOUTHWESTRESIZE},
    {"nwse-resize", CT_NORTHWESTSOUTHEASTRESIZE}, {"col-resize", CT_COLUMNRESIZE},
    {"row-resize", CT_ROWRESIZE},
};

}  // namespace

// The name must not be null, because strcmp reads it on the first pass.
cef_cursor_type_t cursorTypeForCss(const char* name) {
  for (const CssCursor& cursor : kCursors) {
    if (std::strcmp(cursor.name, name) == 0) return cursor.type;
  }
  // The same type as for "default", so an unlisted name such as "Text" shows the ordinary cursor.
  // The CSS keyword "pointer" is a different case: its table entry gives CT_HAND, not CT_POINTER.
  return CT_POINTER;
}

}  // namespace Nembra::engine
