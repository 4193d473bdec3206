// WebKit's view signals, each turned into the one CEF callback it stands for.
#include <wpe/webkit.h>

#include <cstdlib>
#include <string>

#include "common/user_message_parameters.h"
#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "webprocess/page_messages.h"
#include "wpe/browser_host.h"
#include "wpe/browser_load_errors.h"
#include "wpe/normal_exits.h"
#include "wpe/view_cursors.h"

namespace Nembra::engine {
namespace {

// WebKit cannot tell a web process that exited from one that crashed: both are CRASHED.
cef_termination_status_t terminationStatus(int reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return TS_PROCESS_OOM;
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return TS_PROCESS_WAS_KILLED;
    default:
      return TS_PROCESS_CRASHED;
  }
}

}  // namespace

void BrowserHost::connectSignals() {
  g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
  g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(onTlsErrors), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(onUriChanged), this);
  g_signal_connect(view_, "notify::title", G_CALLBACK(onTitleChanged), this);
  g_signal_connect(view_, "notify::is-loading", G_CALLBACK(onLoadingChanged), this);
  g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
  g_signal_connect(view_, "close", G_CALLBACK(onClose), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
  g_signal_connect(view_, "user-message-received", G_CALLBACK(onUserMessage), this);
  g_signal_connect(view_, "show-option-menu", G_CALLBACK(onShowOptionMenu), nullptr);
}

// CEF starts a load when it commits; a failed load ends in OnLoadError instead of OnLoadEnd.
void BrowserHost::onLoadChanged(WebKitWebView* view, int event, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  auto load = self->handler(&CefClient::GetLoadHandler);
  if (event == WEBKIT_LOAD_STARTED) {
    self->provisional_ = true;
    self->unstartedLoad_ = nullptr;
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    self->provisional_ = false;
    const char* uri = webkit_web_view_get_uri(view);
    if (!uri || self->stringDocumentUri_ != uri) self->stringDocumentUri_.clear();
    if (load) load->OnLoadStart(self, self->GetMainFrame(), TT_EXPLICIT);
  } else if (event == WEBKIT_LOAD_FINISHED) {
    self->provisional_ = false;
    if (std::exchange(self->loadFailed_, false) || !load) return;
    WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
    WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
    load->OnLoadEnd(self, self->GetMainFrame(), response ? webkit_uri_response_get_status_code(response) : 0);
  }
}

// Handled here, so WebKit shows no error page of its own: what the frame shows is the client's.
int BrowserHost::onLoadFailed(WebKitWebView*, int, const char* uri, GError* error, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  const std::string failed = uri ? uri : "";
  const cef_errorcode_t code = netErrorFromLoadError(error->domain, error->code);
  self->provisional_ = false;
  self->loadFailed_ = true;
  self->unstartedLoad_ = nullptr;
  const bool reportedAlready = code == ERR_ABORTED && !self->abortedUri_.empty() && failed == self->abortedUri_;
  self->abortedUri_.clear();
  if (!reportedAlready) self->reportLoadError(code, failed);
  return TRUE;
}

int BrowserHost::onTlsErrors(WebKitWebView*, const char* uri, GTlsCertificate*, unsigned flags, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  self->provisional_ = false;
  self->loadFailed_ = true;
  self->unstartedLoad_ = nullptr;
  self->reportLoadError(netErrorFromTlsFlags(flags), uri ? uri : "");
  return TRUE;
}

void BrowserHost::reportLoadError(cef_errorcode_t code, const std::string& uri) {
  if (auto load = handler(&CefClient::GetLoadHandler)) load->OnLoadError(this, GetMainFrame(), code, netErrorName(code), uri);
}

// WebKit drops a provisional load that a new one replaces without a word; CEF reports it as
// aborted. Should WebKit report it after all, that report is not passed on twice.
void BrowserHost::abortProvisionalLoad() {
  if (!std::exchange(provisional_, false)) return;
  const char* uri = webkit_web_view_get_uri(view_);
  abortedUri_ = uri ? uri : "";
  reportLoadError(ERR_ABORTED, abortedUri_);
}

void BrowserHost::onUriChanged(WebKitWebView* view, GParamSpec*, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  const char* uri = webkit_web_view_get_uri(view);
  {
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->url_ = uri ? uri : "";
  }
  if (auto display = self->handler(&CefClient::GetDisplayHandler))
    display->OnAddressChange(self, self->GetMainFrame(), uri ? uri : "");
}

void BrowserHost::onTitleChanged(WebKitWebView* view, GParamSpec*, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  const char* title = webkit_web_view_get_title(view);
  if (auto display = self->handler(&CefClient::GetDisplayHandler)) display->OnTitleChange(self, title ? title : "");
}

void BrowserHost::onLoadingChanged(WebKitWebView* view, GParamSpec*, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  self->loading_ = webkit_web_view_is_loading(view);
  // A load is provisional from its request on, before WebKit even reports it started.
  if (self->loading_) self->provisional_ = true;
  self->canGoBack_ = webkit_web_view_can_go_back(view);
  self->canGoForward_ = webkit_web_view_can_go_forward(view);
  if (auto load = self->handler(&CefClient::GetLoadHandler))
    load->OnLoadingStateChange(self, self->loading_, self->canGoBack_, self->canGoForward_);
}

// The page closed itself (window.close), or its unload handlers let a CloseBrowser through.
// Posted: WebKit is still inside its call for the view that destroyView lets go of.
void BrowserHost::onClose(WebKitWebView*, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<BrowserHost> host(self);
  CefPostTask(TID_UI, [host] { host->destroyView(); });
}

// The view survives and a later load starts a new web process; nothing of the old one's
// frames may be acknowledged. A load asked for after the process ended went nowhere: asked
// again once WebKit is done with the ended process, and once only, unless the client has asked
// for a load of its own meanwhile. As in CEF, the client hears only of an end that was not
// asked for: a page's own exit is no news.
void BrowserHost::onWebProcessTerminated(WebKitWebView* view, int reason, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  self->loading_ = false;
  self->frames_->reset();
  std::function<void(WebKitWebView*)> load = std::exchange(self->unstartedLoad_, nullptr);
  const bool normalExit = takeNormalExitMark(webkit_web_view_get_page_id(view));
  if (auto request = self->handler(&CefClient::GetRequestHandler); request && !normalExit)
    request->OnRenderProcessTerminated(self, terminationStatus(reason));
  if (!load || self->unstartedLoad_) return;
  CefRefPtr<BrowserHost> browser(self);
  CefPostTask(TID_UI, [browser, load] {
    if (browser->view_) load(browser->view_);
  });
}

// A message from the page's web process: the page's cursor (WPE has no native cursor of its own
// to hand over, so the handle is 0 and the type says it all), the engine's own console report,
// or the page's message for the client.
int BrowserHost::onUserMessage(WebKitWebView*, WebKitUserMessage* message, BrowserHost* self) {
  CEF_REQUIRE_UI_THREAD();
  const char* name = webkit_user_message_get_name(message);
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (g_strcmp0(name, kCursorMessage) == 0) {
    if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) return TRUE;
    if (auto render = self->handler(&CefClient::GetRenderHandler))
      render->OnCursorChange(self, 0, cursorTypeForCss(g_variant_get_string(parameters, nullptr)));
    return TRUE;
  }
  CefRefPtr<CefProcessMessage> received = messageFromUserMessage(name, parameters);
  if (received->GetName() == kConsoleMessageName) {
    self->reportConsoleMessage(received->GetArgumentList());
  } else if (CefRefPtr<CefClient> client = self->GetClient()) {
    client->OnProcessMessageReceived(self, PID_RENDERER, received);
  }
  return TRUE;
}

// WPE draws no list of WebKit's own; the page behaviours draw select lists in the page. One that
// WebKit opens anyway, by a way they do not see, is closed at once, so that the select is not
// left open with nothing shown.
int BrowserHost::onShowOptionMenu(WebKitWebView*, WebKitOptionMenu* menu, WebKitRectangle*, void*) {
  CEF_REQUIRE_UI_THREAD();
  webkit_option_menu_close(menu);
  return TRUE;
}

void BrowserHost::reportConsoleMessage(CefRefPtr<CefListValue> arguments) {
  auto display = handler(&CefClient::GetDisplayHandler);
  if (!display || arguments->GetSize() != 4) return;
  const auto level = static_cast<cef_log_severity_t>(std::atoi(arguments->GetString(0).ToString().c_str()));
  display->OnConsoleMessage(this, level, arguments->GetString(1), arguments->GetString(2),
                            std::atoi(arguments->GetString(3).ToString().c_str()));
}

}  // namespace Nembra::engine
