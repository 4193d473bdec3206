/*
 * Runs scripts in a frame's JavaScriptCore context and keeps the stack that decides where new
 * values are made. Enter and Exit work that stack by hand, EnteredContext by scope, and
 * currentContext reads its top. They share one vector, so contexts must be left in the reverse
 * order of entering.
 */
#include "webprocess/v8_context.h"

#include <jsc/jsc.h>

#include <string>
#include <vector>

#include "webprocess/v8_value.h"

namespace Nembra::engine {
namespace {

// Render thread only; plain pointers (no reference): whoever entered holds one. On the heap
// and never freed, so that exit() from a page function cannot destroy it under a caller.
std::vector<JSCContext*>& entered() {
  static auto* contexts = new std::vector<JSCContext*>;
  return *contexts;
}

JSCContext* contextOf(CefRefPtr<CefV8Context> context) {
  auto* ours = dynamic_cast<V8Context*>(context.get());
  return ours ? ours->js() : nullptr;
}

}  // namespace

V8Context::V8Context(JSCContext* js, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame)
    : js_(JSC_CONTEXT(g_object_ref(js))), browser_(browser), frame_(frame) {}

V8Context::~V8Context() { g_object_unref(js_); }

CefRefPtr<CefV8Value> V8Context::GetGlobal() { return V8Value::adopt(jsc_context_get_global_object(js_)); }

bool V8Context::Eval(const CefString& code, const CefString& script_url, int start_line, CefRefPtr<CefV8Value>& retval,
                     CefRefPtr<CefV8Exception>& exception) {
  exception = nullptr;
  const std::string source = code.ToString();
  JSCValue* result = jsc_context_evaluate_with_source_uri(js_, source.c_str(), static_cast<gssize>(source.size()),
                                                           script_url.ToString().c_str(), static_cast<guint>(start_line));
  // The exception, not the result, decides failure; clearing it keeps the next Eval from failing
  // on it.
  if (jsc_context_get_exception(js_)) {
    jsc_context_clear_exception(js_);
    g_clear_object(&result);
    retval = nullptr;
    return false;
  }
  retval = V8Value::adopt(result);
  return true;
}

bool V8Context::Enter() {
  entered().push_back(js_);
  return true;
}

bool V8Context::Exit() {
  // With A entered and then B, A's Exit returns false and changes nothing until B has left.
  if (entered().empty() || entered().back() != js_) return false;
  entered().pop_back();
  return true;
}

EnteredContext::EnteredContext(JSCContext* js) { entered().push_back(js); }

// A context that is not a V8Context is pushed as null, so the destructor's pop still has its
// match; currentContext then falls back to the running callback's context.
EnteredContext::EnteredContext(CefRefPtr<CefV8Context> context) : EnteredContext(contextOf(context)) {}

EnteredContext::~EnteredContext() { entered().pop_back(); }

JSCContext* currentContext() {
  JSCContext* innermost = entered().empty() ? nullptr : entered().back();
  return innermost ? innermost : jsc_context_get_current();
}

}  // namespace Nembra::engine
