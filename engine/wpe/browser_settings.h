// CEF's browser settings and geometry as WebKit takes them. Pure conversions, UI-thread free.
#ifndef NEMBRA_ENGINE_WPE_BROWSER_SETTINGS_H_
#define NEMBRA_ENGINE_WPE_BROWSER_SETTINGS_H_

#include "include/internal/cef_types.h"

typedef struct _WebKitWebView WebKitWebView;

namespace Nembra::engine {

struct Rgba {
  double red, green, blue, alpha;  // each 0 to 1
};

// An ARGB colour as WebKit's channels.
Rgba rgbaFromArgb(cef_color_t argb);

// The largest width and height of a view. Larger views cost WebKit and the application
// gigabytes per frame and slow every tab; far larger ones end the web process.
constexpr int kMaxViewSize = 8192;

// The view's size from a rectangle the render handler gave: at least 1 x 1, at most
// kMaxViewSize in each direction.
CefRect viewRectWithinLimits(const CefRect& rect);

// The rectangle handed to GetViewRect before a browser has one.
inline const CefRect kInitialViewRect{0, 0, 800, 600};

// Applies the settings the engine honours: background colour (0: WebKit's opaque default) and
// whether scripts run. UI thread.
void applyBrowserSettings(WebKitWebView* view, const CefBrowserSettings& settings);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_BROWSER_SETTINGS_H_
