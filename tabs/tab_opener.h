// Opening a tab: the tab object, its creation task on the UI thread and the opener's wait.
#ifndef NEMBRA_TABS_TAB_OPENER_H_
#define NEMBRA_TABS_TAB_OPENER_H_

#include <chrono>
#include <string>

#include "windows.h"

namespace Nembra {

class GLTabClient;

// How long an opener waits for the engine to create the browser before it gives up.
constexpr std::chrono::seconds kBrowserCreationTimeout{30};

// Creates a tab for the window (0: no input) on the UTF-8 URL and returns it, holding the Java
// side's reference and issued as a handle (tabs/tab_handles.h), once its browser exists. Returns null when the creation cannot be posted
// or the browser does not come within the timeout; a browser that comes later is closed.
GLTabClient* openTab(HWND window, const std::string& url, std::chrono::milliseconds timeout);

}  // namespace Nembra

#endif  // NEMBRA_TABS_TAB_OPENER_H_
