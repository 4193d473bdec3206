#include "webprocess/v8_context.h"

#include <jsc/jsc.h>

#include "webprocess/v8_value.h"

namespace nembra::engine {
namespace {

// Render thread only; a plain pointer (no reference): the scope that set it holds one.
JSCContext* entered = nullptr;

JSCContext* contextOf(CefRefPtr<CefV8Context> context) {
  auto* ours = dynamic_cast<V8Context*>(context.get());
  return ours ? ours->js() : nullptr;
}

}  // namespace

V8Context::V8Context(JSCContext* js, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame)
    : js_(JSC_CONTEXT(g_object_ref(js))), browser_(browser), frame_(frame) {}

V8Context::~V8Context() { g_object_unref(js_); }

CefRefPtr<CefV8Value> V8Context::GetGlobal() { return V8Value::adopt(jsc_context_get_global_object(js_)); }

EnteredContext::EnteredContext(JSCContext* js) : previous_(entered) { entered = js; }

EnteredContext::EnteredContext(CefRefPtr<CefV8Context> context) : EnteredContext(contextOf(context)) {}

EnteredContext::~EnteredContext() { entered = previous_; }

JSCContext* currentContext() { return entered ? entered : jsc_context_get_current(); }

}  // namespace nembra::engine
