// A browser's lifecycle and its host methods.
#include "wpe/browser_host.h"

#include <wpe/fdo.h>
#include <wpe/webkit.h>

#include <utility>

#include "common/user_message_parameters.h"
#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "wpe/browser_main_frame.h"
#include "wpe/browser_settings.h"
#include "wpe/ui_thread.h"
#include "wpe/view_input.h"
#include "wpe/webkit_api.h"

namespace Nembra::engine {
namespace {

constexpr uint32_t kOpenActivity =
    wpe_view_activity_state_visible | wpe_view_activity_state_focused | wpe_view_activity_state_in_window;

std::atomic<int> nextBrowserId{1};

constexpr int kFocusSpacingMs = 10;

// What a browser opened on no URL shows: an empty document under this URL. A view that loads
// nothing never paints a frame, and WebKit 2.48 paints none for a load of about:blank itself.
constexpr char kEmptyPage[] = "about:blank";

}  // namespace

BrowserHost::BrowserHost(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                         const CefBrowserSettings& settings, bool popup)
    : id_(nextBrowserId++), popup_(popup), parent_(windowInfo.parent_window), settings_(settings),
      client_(std::move(client)) {}

BrowserHost::~BrowserHost() = default;

void BrowserHost::open(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                       const CefBrowserSettings& settings) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<BrowserHost> browser = new BrowserHost(windowInfo, std::move(client), settings, false);
  browser->createView(nullptr);
  browser->notifyCreated();
  if (url.empty())
    browser->startLoad([](WebKitWebView* view) { webkit_web_view_load_html(view, "", kEmptyPage); });
  else
    browser->loadURL(url.ToString());
}

void BrowserHost::createView(WebKitWebView* opener) {
  CEF_REQUIRE_UI_THREAD();
  viewRect_ = askViewRect(kInitialViewRect);
  frames_ = new FrameSource(this, frameRateOrDefault(settings_.windowless_frame_rate), viewRect_.width,
                            viewRect_.height);
  WebKitWebViewBackend* backend = webkit_web_view_backend_new(frames_->backend(), FrameSource::destroyBackend, frames_);
  // A popup must share its opener's web process: WebKit refuses one from another process.
  view_ = newWebView(backend, webContext(), opener);
  wpe_view_backend_add_activity_state(frames_->backend(), kOpenActivity);
  input_ = std::make_unique<ViewInput>(frames_->backend());
  applyBrowserSettings(view_, settings_);
  connectSignals();
  self_ = this;
}

void BrowserHost::notifyCreated() {
  CEF_REQUIRE_UI_THREAD();
  if (!view_) return;
  if (auto lifeSpan = handler(&CefClient::GetLifeSpanHandler)) lifeSpan->OnAfterCreated(this);
}

// force_close skips the page's unload handlers; without it WebKit runs them and closes the
// view through its "close" signal, unless the page keeps it open.
void BrowserHost::close(bool force) {
  CEF_REQUIRE_UI_THREAD();
  if (!view_) return;
  if (force)
    destroyView();
  else
    webkit_web_view_try_close(view_);
}

void BrowserHost::destroyView() {
  CEF_REQUIRE_UI_THREAD();
  if (!view_) return;
  CefRefPtr<BrowserHost> keepAlive(this);
  closed_ = true;
  frames_->detach();
  g_signal_handlers_disconnect_by_data(view_, this);
  if (auto lifeSpan = handler(&CefClient::GetLifeSpanHandler)) lifeSpan->OnBeforeClose(this);
  input_.reset();
  frames_ = nullptr;
  // The backend, and with it the frame source, goes when WebKit lets go of the view.
  g_object_unref(std::exchange(view_, nullptr));
  // Dropped after the lock: the client's destructor may call back into this browser.
  CefRefPtr<CefClient> client;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    client.swap(client_);
  }
  client = nullptr;
  self_ = nullptr;
}

CefRect BrowserHost::askViewRect(const CefRect& current) {
  CefRect rect = current;
  if (auto render = handler(&CefClient::GetRenderHandler)) {
    CefRect asked = current;
    if (render->GetViewRect(this, asked)) rect = asked;
  }
  return viewRectWithinLimits(rect);
}

void BrowserHost::paintFrame(const void* pixels, int width, int height) {
  CEF_REQUIRE_UI_THREAD();
  auto render = handler(&CefClient::GetRenderHandler);
  if (!render) return;
  const CefRenderHandler::RectList dirty{CefRect(0, 0, width, height)};
  render->OnPaint(this, PET_VIEW, dirty, pixels, width, height);
}

// Recorded before it starts: WebKit may report its start or failure from inside the call.
void BrowserHost::startLoad(std::function<void(WebKitWebView*)> load) {
  abortProvisionalLoad();
  unstartedLoad_ = load;
  load(view_);
}

// The work may capture a raw this: run at once, it runs inside a method call, whose caller
// holds a reference; posted, the task holds one until the work has run.
void BrowserHost::onUi(std::function<void()> work) {
  if (CefCurrentlyOn(TID_UI)) {
    work();
    return;
  }
  CefRefPtr<BrowserHost> self(this);
  CefPostTask(TID_UI, [self, work] { work(); });
}

bool BrowserHost::IsSame(CefRefPtr<CefBrowser> that) { return that && that->GetIdentifier() == id_; }

void BrowserHost::Reload() {
  onUi([this] {
    if (!view_) return;
    if (stringDocumentUri_.empty()) {
      startLoad(webkit_web_view_reload);
      return;
    }
    const std::string uri = stringDocumentUri_;
    startLoad([uri](WebKitWebView* view) { webkit_web_view_load_uri(view, uri.c_str()); });
  });
}

void BrowserHost::StopLoad() {
  onUi([this] {
    if (!view_) return;
    abortProvisionalLoad();
    unstartedLoad_ = nullptr;
    webkit_web_view_stop_loading(view_);
  });
}

CefRefPtr<CefFrame> BrowserHost::GetMainFrame() { return new BrowserMainFrame(this); }

void BrowserHost::GoBack() {
  onUi([this] {
    if (view_ && webkit_web_view_can_go_back(view_)) startLoad(webkit_web_view_go_back);
  });
}

void BrowserHost::GoForward() {
  onUi([this] {
    if (view_ && webkit_web_view_can_go_forward(view_)) startLoad(webkit_web_view_go_forward);
  });
}

// The parameters are made here, on the caller's thread: the caller may change its message
// as soon as this returns.
bool BrowserHost::SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) {
  if (target_process != PID_RENDERER || !message || closed_) return false;
  const std::string name = message->GetName().ToString();
  VariantRef parameters = messageParameters(message);
  onUi([this, name, parameters] {
    if (view_)
      webkit_web_view_send_message_to_page(view_, webkit_user_message_new(name.c_str(), parameters.get()), nullptr,
                                           nullptr, nullptr);
  });
  return true;
}

CefRefPtr<CefClient> BrowserHost::GetClient() {
  std::lock_guard<std::mutex> lock(mutex_);
  return client_;
}

// Always posted, as CEF does: the caller may be inside one of this browser's callbacks.
void BrowserHost::CloseBrowser(bool force_close) {
  CefRefPtr<BrowserHost> self(this);
  CefPostTask(TID_UI, [self, force_close] { self->close(force_close); });
}

void BrowserHost::WasResized() {
  onUi([this] {
    if (!view_) return;
    viewRect_ = askViewRect(viewRect_);
    wpe_view_backend_dispatch_set_size(frames_->backend(), viewRect_.width, viewRect_.height);
  });
}

void BrowserHost::WasHidden(bool hidden) {
  onUi([this, hidden] {
    if (!view_) return;
    if (hidden)
      wpe_view_backend_remove_activity_state(frames_->backend(), wpe_view_activity_state_visible);
    else
      wpe_view_backend_add_activity_state(frames_->backend(), wpe_view_activity_state_visible);
  });
}

// Every frame the backend exports is a full frame of the current content: nothing to ask for.
void BrowserHost::Invalidate(cef_paint_element_type_t) {}

void BrowserHost::SendKeyEvent(const CefKeyEvent& event) {
  onUi([this, event] {
    if (input_) input_->key(event);
  });
}

void BrowserHost::SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                                      int clickCount) {
  onUi([this, event, type, mouseUp, clickCount] {
    if (input_) input_->click(event, type, mouseUp, clickCount);
  });
}

void BrowserHost::SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) {
  onUi([this, event, mouseLeave] {
    if (input_) input_->move(event, mouseLeave);
  });
}

void BrowserHost::SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) {
  onUi([this, event, deltaX, deltaY] {
    if (input_) input_->wheel(event, deltaX, deltaY);
  });
}

// Removing and adding the focused state is what makes the page see blur and focus. WebKit
// 2.48 folds the activity-state changes of one turn of its loop into one, so that a focus lost
// and got back at once would reach the page as nothing: changes go to WebKit in order, each
// kFocusSpacingMs after the one before.
void BrowserHost::SendFocusEvent(bool setFocus) {
  onUi([this, setFocus] {
    pendingFocus_.push_back(setFocus);
    if (pendingFocus_.size() == 1) applyPendingFocus();
  });
}

void BrowserHost::applyPendingFocus() {
  CEF_REQUIRE_UI_THREAD();
  if (!view_) {
    pendingFocus_.clear();
    return;
  }
  if (pendingFocus_.front())
    wpe_view_backend_add_activity_state(frames_->backend(), wpe_view_activity_state_focused);
  else
    wpe_view_backend_remove_activity_state(frames_->backend(), wpe_view_activity_state_focused);
  CefPostDelayedTask(TID_UI, base::Bind(&BrowserHost::nextPendingFocus, this), kFocusSpacingMs);
}

void BrowserHost::nextPendingFocus() {
  CEF_REQUIRE_UI_THREAD();
  if (pendingFocus_.empty()) return;
  pendingFocus_.pop_front();
  if (!pendingFocus_.empty()) applyPendingFocus();
}

std::string BrowserHost::url() {
  std::lock_guard<std::mutex> lock(mutex_);
  return url_;
}

void BrowserHost::loadURL(const std::string& url) {
  onUi([this, url] {
    if (!view_ || url.empty()) return;
    startLoad([url](WebKitWebView* view) { webkit_web_view_load_uri(view, url.c_str()); });
  });
}

// As CEF does, a document without a URL is not shown.
void BrowserHost::loadString(const std::string& html, const std::string& url) {
  onUi([this, html, url] {
    if (!view_ || url.empty()) return;
    stringDocumentUri_ = url;
    // The URL is the document's base too, so that the page's location is the failed URL.
    startLoad([html, url](WebKitWebView* view) {
      webkit_web_view_load_alternate_html(view, html.c_str(), url.c_str(), url.c_str());
    });
  });
}

void BrowserHost::executeJavaScript(const std::string& code) {
  onUi([this, code] {
    if (view_) runScript(view_, code);
  });
}

}  // namespace Nembra::engine

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                   const CefString& url, const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext>) {
  // Posted even on the UI thread, as CEF does: the browser comes after the caller returns.
  return CefPostTask(TID_UI, [windowInfo, client, url, settings] {
    Nembra::engine::BrowserHost::open(windowInfo, client, url, settings);
  });
}
