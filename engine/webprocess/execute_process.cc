// CefExecuteProcess in a web process: attaches the App to WebKit's web extension.
#include "include/cef_app.h"
#include "webprocess/normal_exit_marks.h"
#include "webprocess/page_behaviour.h"
#include "webprocess/page_messages.h"
#include "webprocess/render_browser.h"
#include "webprocess/render_thread.h"
#include "webprocess/v8_context.h"
#include "webprocess/web_process_extension.h"
#include "webprocess/web_extension_entry.h"

namespace Nembra::engine {
namespace {

// The extension the host module handed in; null in every process that is no web process.
// Written and read on the web process's main thread only.
WebProcessExtension* webExtension = nullptr;

// Render thread only. The App and its handler, held for the process's life: on the heap and
// never freed, so that exit() from a page function cannot destroy them under a callback.
CefRefPtr<CefApp>* keptApp = nullptr;
CefRefPtr<CefRenderProcessHandler>* renderHandler = nullptr;

void onWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  if (!onRenderThread()) return;
  addPageBehaviour(webExtension, page, frame);
  if (!renderHandler) return;
  JSCContext* js = webkit_frame_get_js_context_for_script_world(frame, world);
  if (!js) return;
  hookConsole(page, js);
  CefRefPtr<CefBrowser> browser = new RenderBrowser(page);
  CefRefPtr<CefFrame> cefFrame = new RenderFrame(page, frame);
  CefRefPtr<CefV8Context> context = new V8Context(js, browser, cefFrame);
  g_object_unref(js);
  EnteredContext entered(context);
  (*renderHandler)->OnContextCreated(browser, cefFrame, context);
}

// Keeps the App for the process's life and hooks the default world; once per process.
void attach(CefRefPtr<CefApp> application) {
  if (keptApp) return;
  keptApp = new CefRefPtr<CefApp>(application);
  CefRefPtr<CefRenderProcessHandler> handler = application->GetRenderProcessHandler();
  if (handler) {
    renderHandler = new CefRefPtr<CefRenderProcessHandler>(handler);
    connectPageMessages(webExtension, handler.get());
  }
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(onWindowObjectCleared),
                   nullptr);
}

}  // namespace
}  // namespace Nembra::engine

extern "C" __attribute__((visibility("default"))) void nembraSetWebExtension(void* extension) {
  using namespace Nembra::engine;
  if (!extension || webExtension) return;
  webExtension = asWebProcessExtension(g_object_ref(extension));
  markRenderThread();
  markPagesOnNormalExit(webExtension);
}

// The web process goes on in WebKit's own loop, so the answer is always negative: -1 once
// the App is attached, -2 for a process that is no web process of the engine.
int CefExecuteProcess(const CefMainArgs&, CefRefPtr<CefApp> application, void*) {
  using namespace Nembra::engine;
  if (!webExtension || !onRenderThread()) return -2;
  if (application) attach(application);
  return -1;
}
