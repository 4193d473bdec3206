#include "script/open_url_handler.h"

#include <cstdint>

#include "include/wrapper/cef_helpers.h"
#include "include/wrapper/user_input.h"
#include "script/open_url_limit.h"
#include "windows.h"

namespace Nembra {

bool isOpenableUrl(const std::string& utf8) { return utf8.compare(0, 8, "https://") == 0; }

namespace {

OpenUrlLimit& processLimit() {
  static OpenUrlLimit* limit = new OpenUrlLimit;  // never freed: closeTab's exit() may run under a call
  return *limit;
}

}  // namespace

bool OpenUrlHandler::Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
                             CefRefPtr<CefV8Value>& retval, CefString& exception) {
  CEF_REQUIRE_RENDERER_THREAD();
  if (name != "openURL") return false;
  if (arguments.size() != 1 || !arguments[0] || !arguments[0]->IsString()) {
    exception = "Wrong arguments";
    return true;
  }
  std::string url = arguments[0]->GetStringValue().ToString();
  if (!isOpenableUrl(url)) {
    exception = "Argument isn't valid";
    return true;
  }
  // Refused like a URL the system would not open: false, and nothing starts.
  if (!processLimit().allow(OpenUrlLimit::Clock::now(), Nembra::engine::lastUserInputTime())) {
    retval = CefV8Value::CreateBool(false);
    return true;
  }
  // The shell gets the text as one argument and no shell sees it (ShellExecuteA's contract).
  HINSTANCE result = ShellExecuteA(nullptr, nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
  retval = CefV8Value::CreateBool(reinterpret_cast<intptr_t>(result) > 32);
  return true;
}

}  // namespace Nembra
