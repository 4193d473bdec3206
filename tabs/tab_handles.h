// The tab handles the Java side holds: the address of each tab that openTab issued and that
// releaseTab has not taken back yet. The natives look every handle up here first, so a handle
// never issued, already released or made up is refused without touching memory.
// Any thread; one lock, held only for the set's own operations.
#ifndef NEMBRA_TABS_TAB_HANDLES_H_
#define NEMBRA_TABS_TAB_HANDLES_H_

#include <cstdint>

#include "include/internal/cef_ptr.h"

namespace Nembra {

class GLTabClient;

// Records a tab that holds the Java side's reference.
void issueTabHandle(GLTabClient* tab);

// A counted reference to the handle's tab, or null when the handle is not an issued one.
CefRefPtr<GLTabClient> tabOfHandle(int64_t handle);

// Forgets the handle and hands back its tab with the Java side's reference, which the caller
// now owns; null when the handle is not an issued one.
GLTabClient* takeTabHandle(int64_t handle);

}  // namespace Nembra

#endif  // NEMBRA_TABS_TAB_HANDLES_H_
