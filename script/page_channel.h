// The channel between a tab's pages and the Java side: window.nembra.postMessage(text) in every
// frame reaches the tab's listener with the frame's origin; the tab's postMessage reaches the
// main frame as a "message" event. Strings only, of at most kMaxChannelMessageBytes in UTF-8,
// in order.
#ifndef NEMBRA_SCRIPT_PAGE_CHANNEL_H_
#define NEMBRA_SCRIPT_PAGE_CHANNEL_H_

#include <cstddef>

#include "include/cef_browser.h"
#include "include/cef_process_message.h"
#include "include/cef_v8.h"

namespace Nembra {

constexpr size_t kMaxChannelMessageBytes = 1 << 20;

// Page to tab: arguments origin and text.
constexpr const char kPageMessageName[] = "nembra.page-message";
// Tab to page: argument text.
constexpr const char kTabMessageName[] = "nembra.tab-message";

// Render thread: the error a page sees for a message of that many bytes, or null when it fits.
const char* oversizeError(size_t bytes);

// Render thread: puts window.nembra with postMessage for the frame on the context's global.
void putChannel(CefRefPtr<CefV8Value> global, CefRefPtr<CefFrame> frame);

// Render thread: dispatches a tab message as a "message" event on the browser's main frame.
// False for any other message.
bool deliverTabMessage(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message);

}  // namespace Nembra

#endif  // NEMBRA_SCRIPT_PAGE_CHANNEL_H_
