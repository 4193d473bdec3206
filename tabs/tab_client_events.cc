// A tab's page events, each queued for the Java side as it comes.
#include "include/wrapper/cef_helpers.h"
#include "script/page_channel.h"
#include "tabs/tab_client.h"

namespace Nembra {

// A null frame counts as the main one here, whereas OnLoadStart and OnLoadEnd ignore it.
void TabClient::OnAddressChange(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, const CefString& url) {
  CEF_REQUIRE_UI_THREAD();
  // WebKit empties the address for a moment while a failed load gives way to its error page.
  if (!url.empty() && (!frame || frame->IsMain())) events.push({TabEventKind::kAddress, 0, url.ToString()});
}

void TabClient::OnTitleChange(CefRefPtr<CefBrowser>, const CefString& title) {
  CEF_REQUIRE_UI_THREAD();
  events.push({TabEventKind::kTitle, 0, title.ToString()});
}

void TabClient::OnLoadStart(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, TransitionType) {
  CEF_REQUIRE_UI_THREAD();
  // Main frame only: an iframe that loads queues nothing.
  if (frame && frame->IsMain()) events.push({TabEventKind::kLoadStart, 0, frame->GetURL().ToString()});
}

void TabClient::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int httpStatusCode) {
  CEF_REQUIRE_UI_THREAD();
  // The status travels as the event's code, so a main page answered with 404 queues code 404 and
  // its URL.
  if (frame && frame->IsMain()) events.push({TabEventKind::kLoadEnd, httpStatusCode, frame->GetURL().ToString()});
}

void TabClient::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                            const CefString& errorText, const CefString& failedUrl) {
  CEF_REQUIRE_UI_THREAD();
  // Queued before the base class shows the error page, so that the error comes ahead of any event
  // that page causes. The frame is not checked: a failed iframe is queued too.
  events.push({TabEventKind::kLoadError, errorCode, errorText.ToString(), failedUrl.ToString()});
  BrowserClient::OnLoadError(browser, frame, errorCode, errorText, failedUrl);
}

bool TabClient::OnConsoleMessage(CefRefPtr<CefBrowser>, cef_log_severity_t level, const CefString& message,
                                 const CefString& source, int line) {
  CEF_REQUIRE_UI_THREAD();
  events.push({TabEventKind::kConsole, level, message.ToString(), source.ToString(), line});
  // False lets the engine log the message as usual; the queue only gets a copy.
  return false;
}

void TabClient::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) {
  CEF_REQUIRE_UI_THREAD();
  events.push({TabEventKind::kProcessEnded, status});
  BrowserClient::OnRenderProcessTerminated(browser, status);
}

bool TabClient::OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId source_process,
                                         CefRefPtr<CefProcessMessage> message) {
  CEF_REQUIRE_UI_THREAD();
  // False tells the engine that a message from another process or under another name was not
  // handled here.
  if (source_process != PID_RENDERER || message->GetName() != kPageMessageName) return false;
  CefRefPtr<CefListValue> arguments = message->GetArgumentList();
  // The order is turned round: argument 1 is the message and becomes text, argument 0 is the
  // origin and becomes detail.
  events.push({TabEventKind::kMessage, 0, arguments->GetString(1).ToString(), arguments->GetString(0).ToString()});
  return true;
}

// With no browser the text is dropped, not kept for later. The local reference holds the browser
// for the whole call.
void TabClient::postMessage(const std::string& text) {
  CefRefPtr<CefBrowser> browser = currentBrowser();
  if (!browser) return;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kTabMessageName);
  message->GetArgumentList()->SetString(0, text);
  browser->SendProcessMessage(PID_RENDERER, message);
}

}  // namespace Nembra
