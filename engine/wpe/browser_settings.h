// CEF's browser settings and geometry as WebKit takes them. Pure conversions, UI-thread free.
#ifndef NEMBRA_ENGINE_WPE_BROWSER_SETTINGS_H_
#define NEMBRA_ENGINE_WPE_BROWSER_SETTINGS_H_

#include "include/internal/cef_types.h"

typedef struct _WebKitWebView WebKitWebView;

namespace nembra::engine {

struct Rgba {
  double red, green, blue, alpha;  // each 0 to 1
};

// An ARGB colour as WebKit's channels.
Rgba rgbaFromArgb(cef_color_t argb);

// The view's size from a rectangle the render handler gave: at least 1 x 1.
CefRect viewRectOrOne(const CefRect& rect);

// The rectangle handed to GetViewRect before a browser has one.
inline const CefRect kInitialViewRect{0, 0, 800, 600};

// Applies the settings the engine honours: background colour (0: WebKit's opaque default) and
// whether scripts run. UI thread.
void applyBrowserSettings(WebKitWebView* view, const CefBrowserSettings& settings);

}  // namespace nembra::engine

#endif  // NEMBRA_ENGINE_WPE_BROWSER_SETTINGS_H_
