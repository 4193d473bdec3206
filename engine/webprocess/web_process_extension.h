// WebKit's web-process extension: WebKitWebExtension in API 1.1 (2.38), WebKitWebProcessExtension
// in API 2.0 (2.40 and later), with the same page, frame and script-world calls around it.
#ifndef NEMBRA_ENGINE_WEBPROCESS_WEB_PROCESS_EXTENSION_H_
#define NEMBRA_ENGINE_WEBPROCESS_WEB_PROCESS_EXTENSION_H_

// 2.38's extension header has no version macros: the header itself tells the API apart.
#if __has_include(<wpe/webkit-web-process-extension.h>)
#include <wpe/webkit-web-process-extension.h>
namespace Nembra::engine {
using WebProcessExtension = WebKitWebProcessExtension;
inline WebProcessExtension* asWebProcessExtension(gpointer object) { return WEBKIT_WEB_PROCESS_EXTENSION(object); }
inline WebKitWebPage* pageOf(WebProcessExtension* extension, guint64 id) {
  return webkit_web_process_extension_get_page(extension, id);
}
}  // namespace Nembra::engine
#else
#include <wpe/webkit-web-extension.h>
namespace Nembra::engine {
using WebProcessExtension = WebKitWebExtension;
inline WebProcessExtension* asWebProcessExtension(gpointer object) { return WEBKIT_WEB_EXTENSION(object); }
inline WebKitWebPage* pageOf(WebProcessExtension* extension, guint64 id) {
  return webkit_web_extension_get_page(extension, id);
}
}  // namespace Nembra::engine
#endif

#endif  // NEMBRA_ENGINE_WEBPROCESS_WEB_PROCESS_EXTENSION_H_
