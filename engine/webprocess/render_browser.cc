/*
 * Answers CefBrowser and CefFrame calls by asking the wrapped WebKit page or frame, with no state
 * beyond the references held. The wrappers are made afresh on request, so two for one page differ
 * as pointers but agree under IsSame. Scripts and navigation go through pageContext into the
 * page's own world, while process messages leave through the page to its view.
 */
#include "webprocess/render_browser.h"

#include "webprocess/web_process_extension.h"

#include "common/user_message_parameters.h"
#include "webprocess/v8_context.h"
#include "webprocess/v8_value.h"

namespace Nembra::engine {
namespace {

// The frame's context in the default world, where the page's own scripts run.
JSCContext* pageContext(WebKitFrame* frame) {
  // The caller owns the returned reference and must unref it.
  return webkit_frame_get_js_context_for_script_world(frame, webkit_script_world_get_default());
}

}  // namespace

RenderBrowser::RenderBrowser(WebKitWebPage* page) : page_(WEBKIT_WEB_PAGE(g_object_ref(page))) {}

RenderBrowser::~RenderBrowser() { g_object_unref(page_); }

int RenderBrowser::GetIdentifier() { return static_cast<int>(webkit_web_page_get_id(page_)); }

bool RenderBrowser::IsSame(CefRefPtr<CefBrowser> that) {
  // The cast gives null both for a null argument and for another CefBrowser implementation, so
  // either compares as different.
  auto* other = dynamic_cast<RenderBrowser*>(that.get());
  return other && other->page_ == page_;
}

// 2.48 deprecates the call, for site isolation, with no replacement; it still answers, and
// 2.48 does not isolate sites.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
CefRefPtr<CefFrame> RenderBrowser::GetMainFrame() {
  WebKitFrame* main = webkit_web_page_get_main_frame(page_);
  return main ? new RenderFrame(page_, main) : nullptr;
}
#pragma GCC diagnostic pop

bool RenderBrowser::SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) {
  if (target_process != PID_BROWSER || !message) return false;
  VariantRef parameters = messageParameters(message);
  // No callback is given, so nothing waits for a reply: true means the message was handed to
  // WebKit, not that the view has handled it.
  webkit_web_page_send_message_to_view(page_, webkit_user_message_new(message->GetName().ToString().c_str(), parameters.get()),
                                       nullptr, nullptr, nullptr);
  return true;
}

RenderFrame::RenderFrame(WebKitWebPage* page, WebKitFrame* frame)
    : page_(WEBKIT_WEB_PAGE(g_object_ref(page))), frame_(WEBKIT_FRAME(g_object_ref(frame))) {}

RenderFrame::~RenderFrame() {
  g_object_unref(frame_);
  g_object_unref(page_);
}

bool RenderFrame::IsMain() { return webkit_frame_is_main_frame(frame_); }

int64 RenderFrame::GetIdentifier() { return static_cast<int64>(webkit_frame_get_id(frame_)); }

CefString RenderFrame::GetURL() {
  const char* uri = webkit_frame_get_uri(frame_);
  return CefString(uri ? uri : "");
}

CefRefPtr<CefBrowser> RenderFrame::GetBrowser() { return new RenderBrowser(page_); }

// Navigates the way a page script would, by assigning location.href in the frame's context.
void RenderFrame::LoadURL(const CefString& url) {
  JSCContext* js = pageContext(frame_);
  JSCValue* location = jsc_context_get_value(js, "location");
  JSCValue* href = jsc_value_new_string(js, url.ToString().c_str());
  if (jsc_value_is_object(location)) jsc_value_object_set_property(location, "href", href);
  g_object_unref(href);
  g_object_unref(location);
  g_object_unref(js);
}

void RenderFrame::ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) {
  JSCContext* js = pageContext(frame_);
  std::string source = code.ToString();
  JSCValue* result = jsc_context_evaluate_with_source_uri(js, source.c_str(), static_cast<gssize>(source.size()),
                                                           script_url.ToString().c_str(), static_cast<guint>(start_line));
  if (result) g_object_unref(result);
  // The script's value and any exception are both dropped, so the caller learns nothing of a
  // failure; V8Context::Eval is the call that reports one. Clearing also keeps the exception from
  // being blamed on the next script.
  jsc_context_clear_exception(js);
  g_object_unref(js);
}

CefRefPtr<CefV8Context> RenderFrame::GetV8Context() {
  JSCContext* js = pageContext(frame_);
  // Passing this makes a counted reference, so the frame must itself be held by a CefRefPtr when
  // this is called.
  CefRefPtr<CefV8Context> context = new V8Context(js, new RenderBrowser(page_), this);
  g_object_unref(js);
  return context;
}

}  // namespace Nembra::engine
