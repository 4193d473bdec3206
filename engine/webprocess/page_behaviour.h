// Browser behaviours that WebKit's WPE input leaves undone, given to every frame of every page.
// Render thread only.
#ifndef NEMBRA_ENGINE_WEBPROCESS_PAGE_BEHAVIOUR_H_
#define NEMBRA_ENGINE_WEBPROCESS_PAGE_BEHAVIOUR_H_

#include "webprocess/web_process_extension.h"

namespace Nembra::engine {

// Once per window object of the frame, before the page's own scripts run. The extension is
// the process's, which lives as long as the process.
void addPageBehaviour(WebProcessExtension* extension, WebKitWebPage* page, WebKitFrame* frame);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_PAGE_BEHAVIOUR_H_
