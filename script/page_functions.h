// The functions every page's script context gets: window.openURL, window.closeTab and
// window.nembra.postMessage.
#ifndef NEMBRA_SCRIPT_PAGE_FUNCTIONS_H_
#define NEMBRA_SCRIPT_PAGE_FUNCTIONS_H_

#include "include/cef_v8.h"

namespace Nembra {

// Render thread, for each new script context: puts fresh page functions on its window;
// nothing for a context without one.
void putPageFunctions(CefRefPtr<CefV8Context> context);

}  // namespace Nembra

#endif  // NEMBRA_SCRIPT_PAGE_FUNCTIONS_H_
