// A standalone JavaScriptCore context standing for one frame's script context, on a test
// thread that stands for the web process's main thread.
#ifndef NEMBRA_TESTS_SCRIPT_SCRIPT_CONTEXT_H_
#define NEMBRA_TESTS_SCRIPT_SCRIPT_CONTEXT_H_

#include <jsc/jsc.h>

#include <string>

#include "engine/webprocess/render_thread.h"
#include "engine/webprocess/v8_context.h"

class ScriptContext {
 public:
  ScriptContext() : js_(jsc_context_new()) {
    Nembra::engine::markRenderThread();
    context_ = new Nembra::engine::V8Context(js_, nullptr, nullptr);
  }
  ~ScriptContext() { g_object_unref(js_); }

  CefRefPtr<CefV8Context> context() const { return context_; }

  // The expression's value as a string, or "throws <message>".
  std::string eval(const std::string& expression) const {
    std::string source = "(function() { try { return String(" + expression +
                         "); } catch (e) { return 'throws ' + e.message; } })()";
    JSCValue* result = jsc_context_evaluate(js_, source.c_str(), -1);
    char* text = jsc_value_to_string(result);
    std::string value = text ? text : "";
    g_free(text);
    g_object_unref(result);
    return value;
  }

 private:
  JSCContext* js_;
  CefRefPtr<CefV8Context> context_;
};

#endif  // NEMBRA_TESTS_SCRIPT_SCRIPT_CONTEXT_H_
