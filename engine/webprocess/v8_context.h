// CefV8Context over a frame's JavaScriptCore context, and the context new values go into.
// Render thread only.
#ifndef NEMBRA_ENGINE_WEBPROCESS_V8_CONTEXT_H_
#define NEMBRA_ENGINE_WEBPROCESS_V8_CONTEXT_H_

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_v8.h"

typedef struct _JSCContext JSCContext;

namespace Nembra::engine {

// Holds a GObject reference to the JSC context and counted references to the browser and
// frame it belongs to; none of them refers back, so there is no cycle.
class V8Context : public CefV8Context {
 public:
  V8Context(JSCContext* js, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame);
  ~V8Context() override;

  CefRefPtr<CefBrowser> GetBrowser() override { return browser_; }
  CefRefPtr<CefFrame> GetFrame() override { return frame_; }
  CefRefPtr<CefV8Value> GetGlobal() override;
  bool IsValid() override { return true; }
  bool Enter() override;
  bool Exit() override;
  bool Eval(const CefString& code, const CefString& script_url, int start_line, CefRefPtr<CefV8Value>& retval,
            CefRefPtr<CefV8Exception>& exception) override;

  JSCContext* js() const { return js_; }

 private:
  JSCContext* const js_;
  const CefRefPtr<CefBrowser> browser_;
  const CefRefPtr<CefFrame> frame_;
  IMPLEMENT_REFCOUNTING(V8Context);
};

// While one lives, CefV8Value::Create* make values in its context, as between Enter and Exit.
// Scopes nest; stack only.
class EnteredContext {
 public:
  explicit EnteredContext(JSCContext* js);
  explicit EnteredContext(CefRefPtr<CefV8Context> context);
  ~EnteredContext();
  EnteredContext(const EnteredContext&) = delete;
  EnteredContext& operator=(const EnteredContext&) = delete;
};

// The innermost entered context; else the one running a function callback; else null.
JSCContext* currentContext();

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_V8_CONTEXT_H_
