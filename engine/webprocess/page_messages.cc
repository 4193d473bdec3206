// A web process's pages and the UI process: the UI process's messages go to the App's render
// handler, the pages' console messages to the UI process.
#include "webprocess/page_messages.h"

#include <string>

#include "common/user_message_parameters.h"
#include "webprocess/render_browser.h"
#include "webprocess/web_process_extension.h"

namespace Nembra::engine {
namespace {

// These values travel as decimal text. The levels table in kConsoleHook puts its numbers straight
// into the same argument, so the two must stay on one scale.
cef_log_severity_t severity(WebKitConsoleMessageLevel level) {
  switch (level) {
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_ERROR:
      return LOGSEVERITY_ERROR;
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_WARNING:
      return LOGSEVERITY_WARNING;
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_DEBUG:
      return LOGSEVERITY_VERBOSE;
    default:
      return LOGSEVERITY_INFO;
  }
}

gboolean onUserMessage(WebKitWebPage* page, WebKitUserMessage* message, gpointer handler) {
  CefRefPtr<CefProcessMessage> received =
      messageFromUserMessage(webkit_user_message_get_name(message), webkit_user_message_get_parameters(message));
  // The handler arrives as bare signal data with no reference taken. The browser object is new for
  // each message, so a handler that remembers pages must compare them with IsSame, not by pointer.
  static_cast<CefRenderProcessHandler*>(handler)->OnProcessMessageReceived(new RenderBrowser(page), PID_BROWSER,
                                                                           received);
  // TRUE ends the signal's emission: handlers connected later do not see the message.
  return TRUE;
}

// Sends severity, text, source and line, all as strings, in the layout reportConsoleCall also
// uses, so the receiver can read both kinds alike.
void onConsoleMessage(WebKitWebPage* page, WebKitConsoleMessage* console, gpointer) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kConsoleMessageName);
  CefRefPtr<CefListValue> arguments = message->GetArgumentList();
  const char* text = webkit_console_message_get_text(console);
  const char* source = webkit_console_message_get_source_id(console);
  arguments->SetString(0, std::to_string(severity(webkit_console_message_get_level(console))));
  arguments->SetString(1, text ? text : "");
  arguments->SetString(2, source ? source : "");
  arguments->SetString(3, std::to_string(webkit_console_message_get_line(console)));
  // The browser can live on the stack because SendProcessMessage takes no counted reference to it;
  // a CefRefPtr to this object would delete it on release.
  RenderBrowser(page).SendProcessMessage(PID_BROWSER, message);
}

// The page's own console calls: WebKit reports only its engine's messages (failed resources,
// uncaught errors), so each console method reports to the UI process before it runs.
constexpr const char kConsoleHook[] = R"JS((function (report) {
  const levels = { debug: 1, log: 2, info: 2, warn: 3, error: 4 };
  for (const name of Object.keys(levels)) {
    const original = console[name];
    if (typeof original !== 'function') continue;
    console[name] = function (...args) {
      report(levels[name], args.map(String).join(' '), String(location.href));
      return original.apply(this, args);
    };
  }
}))JS";

// Belongs to the native reporter function, so the page object stays referenced for as long as the
// script side can still call that function.
struct ConsoleReport {
  WebKitWebPage* page;  // a reference of its own
};

void freeConsoleReport(gpointer data) {
  auto* report = static_cast<ConsoleReport*>(data);
  g_object_unref(report->page);
  delete report;
}

// Receives what the hook's report call passes: console.warn('a', 1) arrives as 3, "a 1" and the
// page's address, and leaves as "3", "a 1", the address and "0".
void reportConsoleCall(GPtrArray* args, gpointer data) {
  if (!args || args->len != 3) return;
  auto text = [args](guint i) {
    char* utf8 = jsc_value_to_string(JSC_VALUE(g_ptr_array_index(args, i)));
    std::string result = utf8 ? utf8 : "";
    g_free(utf8);
    return result;
  };
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kConsoleMessageName);
  CefRefPtr<CefListValue> arguments = message->GetArgumentList();
  arguments->SetString(0, std::to_string(jsc_value_to_int32(JSC_VALUE(g_ptr_array_index(args, 0)))));
  arguments->SetString(1, text(1));
  arguments->SetString(2, text(2));
  // The script passes no line number; the zero keeps the four-argument layout.
  arguments->SetString(3, "0");
  RenderBrowser(static_cast<ConsoleReport*>(data)->page).SendProcessMessage(PID_BROWSER, message);
}

void onPageCreated(WebProcessExtension*, WebKitWebPage* page, gpointer handler) {
  g_signal_connect(page, "user-message-received", G_CALLBACK(onUserMessage), handler);
  // Deprecated in later WebKit, and looked up so that its absence costs only the reports.
  if (g_signal_lookup("console-message-sent", WEBKIT_TYPE_WEB_PAGE))
    g_signal_connect(page, "console-message-sent", G_CALLBACK(onConsoleMessage), nullptr);
}

}  // namespace

// The script evaluates to a function that takes the reporter as its argument, so the page finds no
// global name for it. Call this once per window object: a second call in the same context would
// wrap the wrappers and report each call twice.
void hookConsole(WebKitWebPage* page, JSCContext* js) {
  JSCValue* hook = jsc_context_evaluate(js, kConsoleHook, -1);
  auto* report = new ConsoleReport{WEBKIT_WEB_PAGE(g_object_ref(page))};
  // From here the function owns report and frees it through freeConsoleReport, even when the hook
  // below never runs.
  JSCValue* reporter = jsc_value_new_function_variadic(js, nullptr, G_CALLBACK(reportConsoleCall), report,
                                                       freeConsoleReport, G_TYPE_NONE);
  if (hook && jsc_value_is_function(hook)) {
    JSCValue* result = jsc_value_function_call(hook, JSC_TYPE_VALUE, reporter, G_TYPE_NONE);
    g_clear_object(&result);
  }
  // An exception left by the hook would stay on the context, where V8Context::Eval would take it
  // for a failure of its own script.
  jsc_context_clear_exception(js);
  // Drops only this function's reference; the replaced console methods close over the reporter and
  // keep it alive.
  g_object_unref(reporter);
  g_clear_object(&hook);
}

void connectPageMessages(void* extension, CefRenderProcessHandler* handler) {
  g_signal_connect(extension, "page-created", G_CALLBACK(onPageCreated), handler);
}

}  // namespace Nembra::engine
