// window.closeTab(): ends the page's web process, with every page in it, with exit code 0.
#ifndef NEMBRA_SCRIPT_CLOSE_TAB_HANDLER_H_
#define NEMBRA_SCRIPT_CLOSE_TAB_HANDLER_H_

#include "include/cef_v8.h"

namespace Nembra {

// Render thread only. One per script context; holds nothing but its count.
class CloseTabHandler : public CefV8Handler {
 public:
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval, CefString& exception) override;

 private:
  IMPLEMENT_REFCOUNTING(CloseTabHandler);
};

}  // namespace Nembra

#endif  // NEMBRA_SCRIPT_CLOSE_TAB_HANDLER_H_
