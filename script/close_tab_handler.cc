#include "script/close_tab_handler.h"

#include <cstdlib>

#include "include/wrapper/cef_helpers.h"

namespace Nembra {

bool CloseTabHandler::Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList&,
                              CefRefPtr<CefV8Value>&, CefString&) {
  CEF_REQUIRE_RENDERER_THREAD();
  if (name != "closeTab") return false;
  // A normal exit: the UI process sees its web process go and the view survives it.
  std::exit(0);
}

}  // namespace Nembra
