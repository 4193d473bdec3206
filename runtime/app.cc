/*
 * Connects the engine's callbacks to the library: browser start-up opens the auto-close browser,
 * while render-process callbacks equip script contexts and pass on tab messages.
 */
#include "runtime/app.h"

#include "client/auto_close_client.h"
#include "script/page_channel.h"
#include "script/page_functions.h"

namespace Nembra {

CefRefPtr<CefBrowserProcessHandler> App::GetBrowserProcessHandler() { return this; }

CefRefPtr<CefRenderProcessHandler> App::GetRenderProcessHandler() { return this; }

void App::OnContextInitialized() { openAutoCloseBrowser(); }

void App::OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefV8Context> context) {
  putPageFunctions(context);
}

bool App::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                   CefRefPtr<CefProcessMessage> message) {
  // deliverTabMessage uses both pointers without checking them, so the null tests must come first.
  return source_process == PID_BROWSER && browser && message && deliverTabMessage(browser, message);
}

}  // namespace Nembra
