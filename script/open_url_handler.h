// window.openURL(url): hands an https URL to the system's handler for it, as often as
// OpenUrlLimit lets it.
#ifndef NEMBRA_SCRIPT_OPEN_URL_HANDLER_H_
#define NEMBRA_SCRIPT_OPEN_URL_HANDLER_H_

#include <string>

#include "include/cef_v8.h"

namespace Nembra {

// Whether openURL may hand the text on: it starts with exactly "https://" (bytes, case-sensitive,
// nothing trimmed).
bool isOpenableUrl(const std::string& utf8);

// Render thread only. One per script context; holds nothing but its count.
class OpenUrlHandler : public CefV8Handler {
 public:
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval, CefString& exception) override;

 private:
  IMPLEMENT_REFCOUNTING(OpenUrlHandler);
};

}  // namespace Nembra

#endif  // NEMBRA_SCRIPT_OPEN_URL_HANDLER_H_
