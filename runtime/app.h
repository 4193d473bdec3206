// Nembra::App: the library's CEF application object, one per process that runs the engine.
// It is its own browser-process and render-process handler; it holds nothing but its count,
// so references may be taken and dropped on any thread.
#ifndef NEMBRA_RUNTIME_APP_H_
#define NEMBRA_RUNTIME_APP_H_

#include "include/cef_app.h"

namespace Nembra {

class App : public CefApp, public CefBrowserProcessHandler, public CefRenderProcessHandler {
 public:
  App() = default;

  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override;

  // Browser process, UI thread: opens the hidden auto-close browser.
  void OnContextInitialized() override;
  // Render process, its main thread: puts the page functions on the context's window.
  void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;
  // Render process, its main thread: the tab's messages to its page.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

 private:
  IMPLEMENT_REFCOUNTING(App);
  DISALLOW_COPY_AND_ASSIGN(App);
};

}  // namespace Nembra

#endif  // NEMBRA_RUNTIME_APP_H_
