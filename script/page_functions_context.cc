// Placeholder until the page functions land.
#include "runtime/app.h"

void Nembra::App::OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefV8Context>) {}
