/*
 * Gives each new script context its own handler objects, wrapped as V8 functions on its global,
 * then adds the message channel.
 */
#include "script/page_functions.h"

#include "include/cef_frame.h"
#include "include/wrapper/cef_helpers.h"
#include "script/close_tab_handler.h"
#include "script/open_url_handler.h"
#include "script/page_channel.h"

namespace {

// Writable, enumerable and deletable: a page may replace or remove its functions.
void putFunction(CefRefPtr<CefV8Value> global, const char* name, CefRefPtr<CefV8Handler> handler) {
  // The name serves twice: as the property's key and as the function name that the openURL and
  // closeTab handlers check in Execute.
  global->SetValue(name, CefV8Value::CreateFunction(name, handler), V8_PROPERTY_ATTRIBUTE_NONE);
}

}  // namespace

void Nembra::putPageFunctions(CefRefPtr<CefV8Context> context) {
  CEF_REQUIRE_RENDERER_THREAD();
  CefRefPtr<CefV8Value> global = context ? context->GetGlobal() : nullptr;
  if (!global) return;
  putFunction(global, "openURL", new OpenUrlHandler);
  putFunction(global, "closeTab", new CloseTabHandler);
  putChannel(global, context->GetFrame());
}
