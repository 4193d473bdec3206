// Browser behaviours that WebKit's WPE input leaves undone, given to every frame of every page.
// Render thread only.
#ifndef NEMBRA_ENGINE_WEBPROCESS_PAGE_BEHAVIOUR_H_
#define NEMBRA_ENGINE_WEBPROCESS_PAGE_BEHAVIOUR_H_

typedef struct _WebKitFrame WebKitFrame;

namespace nembra::engine {

// Once per window object of the frame, before the page's own scripts run.
void addPageBehaviour(WebKitFrame* frame);

}  // namespace nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_PAGE_BEHAVIOUR_H_
