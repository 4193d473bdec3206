// The user messages between pages' web processes and their views.
#ifndef NEMBRA_ENGINE_WEBPROCESS_PAGE_MESSAGES_H_
#define NEMBRA_ENGINE_WEBPROCESS_PAGE_MESSAGES_H_

#include "include/cef_render_process_handler.h"

typedef struct _WebKitWebPage WebKitWebPage;
typedef struct _JSCContext JSCContext;

namespace Nembra::engine {

// The cursor the pointer is over: its parameter is the CSS cursor name, a string.
constexpr const char kCursorMessage[] = "nembra-cursor";

// Render thread. Every page the extension (WebKit's web-process extension, of either API)
// creates from now on hands the UI process's messages
// to the handler, which must live as long as the process, and reports its console messages to
// the UI process.
void connectPageMessages(void* extension, CefRenderProcessHandler* handler);

// Render thread. Makes the page's console methods in this script context report to the UI
// process as well.
void hookConsole(WebKitWebPage* page, JSCContext* js);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_PAGE_MESSAGES_H_
