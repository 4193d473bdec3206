/*
 * Converts colours and view rectangles, and writes a browser's settings to its WebKit view.
 */
#include "wpe/browser_settings.h"

#include <wpe/webkit.h>

#include <algorithm>

#include "wpe/webkit_api.h"

namespace Nembra::engine {

// Alpha is the top byte: 0x80FF0000 gives red 1, green and blue 0, alpha 128/255.
Rgba rgbaFromArgb(cef_color_t argb) {
  const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

// Only the size is clamped: 0 x 9000 becomes 1 x 8192, the position stays.
CefRect viewRectWithinLimits(const CefRect& rect) {
  return {rect.x, rect.y, std::clamp(rect.width, 1, kMaxViewSize), std::clamp(rect.height, 1, kMaxViewSize)};
}

void applyBrowserSettings(WebKitWebView* view, const CefBrowserSettings& settings) {
  fitSettingsToRendering(webkit_web_view_get_settings(view));
  if (settings.background_color != 0) {
    const Rgba rgba = rgbaFromArgb(settings.background_color);
    WebKitColor color = {rgba.red, rgba.green, rgba.blue, rgba.alpha};
    webkit_web_view_set_background_color(view, &color);
  }
  // Any other state leaves WebKit's setting as it is.
  if (settings.javascript == STATE_DISABLED)
    webkit_settings_set_enable_javascript(webkit_web_view_get_settings(view), FALSE);
}

}  // namespace Nembra::engine
