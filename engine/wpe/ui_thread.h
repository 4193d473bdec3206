// The engine's UI thread (TID_UI) and the process-wide engine objects it owns.
// The UI thread is the thread that called CefInitialize: it owns a GMainContext of its own,
// pushed as its thread default, on which WebKit, the view backends and posted tasks all run.
#ifndef NEMBRA_ENGINE_WPE_UI_THREAD_H_
#define NEMBRA_ENGINE_WPE_UI_THREAD_H_

#include <string>

typedef struct _GMainContext GMainContext;
typedef struct _WebKitWebContext WebKitWebContext;

namespace Nembra::engine {

// The UI thread's context; null before CefInitialize succeeded. Stays valid for the process:
// sources that WebKit attached to it may outlive CefShutdown.
GMainContext* uiContext();

// The one web context of the process; null before CefInitialize succeeded. UI thread only.
WebKitWebContext* webContext();

// The frame rate a browser gets from its windowless_frame_rate setting.
int frameRateOrDefault(int rate);

// Seam for the web-process side: tells CefCurrentlyOn(TID_RENDERER) which thread is the
// render process's main thread. Until it is set, no thread is.
void setRendererThreadCheck(bool (*isRendererThread)());

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_UI_THREAD_H_
