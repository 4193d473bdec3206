// CefV8Value::CreateFunction: a variadic JSC function that calls a CefV8Handler.
#include <jsc/jsc.h>

#include "include/cef_v8.h"
#include "webprocess/v8_context.h"
#include "webprocess/v8_value.h"

namespace Nembra::engine {
namespace {

// Owned by the JSC function (freed by its destroy notify when the function is collected).
struct Binding {
  CefString name;
  CefRefPtr<CefV8Handler> handler;
};

void freeBinding(gpointer data) { delete static_cast<Binding*>(data); }

CefV8ValueList wrapArguments(GPtrArray* args) {
  CefV8ValueList arguments;
  for (guint i = 0; args && i < args->len; ++i)
    arguments.push_back(V8Value::adopt(JSC_VALUE(g_object_ref(g_ptr_array_index(args, i)))));
  return arguments;
}

// Called by JSC on the render thread, in the context that runs the call. Returns a new
// reference: the handler's retval, or undefined when it throws, declines or leaves it null.
JSCValue* dispatch(GPtrArray* args, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  JSCContext* js = jsc_context_get_current();
  EnteredContext entered(js);
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  // JavaScriptCore's GLib API does not give a variadic function its receiver.
  bool handled = binding->handler->Execute(binding->name, nullptr, wrapArguments(args), retval, exception);
  if (handled && !exception.empty()) {
    jsc_context_throw(js, exception.ToString().c_str());
  } else if (JSCValue* result = handled ? V8Value::unwrap(retval) : nullptr) {
    return JSC_VALUE(g_object_ref(result));
  }
  return jsc_value_new_undefined(js);
}

}  // namespace
}  // namespace Nembra::engine

CefRefPtr<CefV8Value> CefV8Value::CreateFunction(const CefString& name, CefRefPtr<CefV8Handler> handler) {
  using namespace Nembra::engine;
  JSCContext* js = currentContext();
  if (!js || !handler) return nullptr;
  auto* binding = new Binding{name, handler};
  return V8Value::adopt(jsc_value_new_function_variadic(js, name.ToString().c_str(), G_CALLBACK(dispatch), binding,
                                                       freeBinding, JSC_TYPE_VALUE));
}
