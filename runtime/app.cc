#include "runtime/app.h"

namespace Nembra {

CefRefPtr<CefBrowserProcessHandler> App::GetBrowserProcessHandler() { return this; }

CefRefPtr<CefRenderProcessHandler> App::GetRenderProcessHandler() { return this; }

}  // namespace Nembra
