#include "script/page_channel.h"

#include <string>

#include "include/cef_frame.h"
#include "include/wrapper/cef_helpers.h"

namespace Nembra {
namespace {

// The message event carries the text as its data; its origin is empty, as no page sent it.
constexpr const char kDispatchScript[] =
    "(function (data) { window.dispatchEvent(new MessageEvent('message', { data: data })); })";

// The frame's origin as the page's own location reports it; location and its origin cannot be
// redefined by the page. "null" for an opaque origin (a sandboxed frame, data: documents).
std::string originOf(CefRefPtr<CefFrame> frame) {
  CefRefPtr<CefV8Context> context = frame->GetV8Context();
  CefRefPtr<CefV8Value> global = context ? context->GetGlobal() : nullptr;
  CefRefPtr<CefV8Value> location = global ? global->GetValue("location") : nullptr;
  CefRefPtr<CefV8Value> origin = location ? location->GetValue("origin") : nullptr;
  return origin && origin->IsString() ? origin->GetStringValue().ToString() : "null";
}

// window.nembra.postMessage(text). Holds its frame, not the frame's script objects, so that a
// document that goes is not kept by its own function.
class PostMessageHandler : public CefV8Handler {
 public:
  explicit PostMessageHandler(CefRefPtr<CefFrame> frame) : frame_(frame) {}

  bool Execute(const CefString&, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments, CefRefPtr<CefV8Value>&,
               CefString& exception) override {
    CEF_REQUIRE_RENDERER_THREAD();
    if (arguments.size() != 1 || !arguments[0]->IsString()) {
      exception = "nembra.postMessage takes one string";
      return true;
    }
    const std::string text = arguments[0]->GetStringValue().ToString();
    if (const char* error = oversizeError(text.size())) {
      exception = error;
      return true;
    }
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kPageMessageName);
    message->GetArgumentList()->SetString(0, originOf(frame_));
    message->GetArgumentList()->SetString(1, text);
    frame_->GetBrowser()->SendProcessMessage(PID_BROWSER, message);
    return true;
  }

 private:
  const CefRefPtr<CefFrame> frame_;
  IMPLEMENT_REFCOUNTING(PostMessageHandler);
};

}  // namespace

const char* oversizeError(size_t bytes) {
  return bytes > kMaxChannelMessageBytes ? "nembra.postMessage: the message is larger than 1048576 bytes of UTF-8"
                                         : nullptr;
}

void putChannel(CefRefPtr<CefV8Value> global, CefRefPtr<CefFrame> frame) {
  CefRefPtr<CefV8Value> channel = CefV8Value::CreateObject(nullptr, nullptr);
  if (!channel || !frame) return;
  channel->SetValue("postMessage", CefV8Value::CreateFunction("postMessage", new PostMessageHandler(frame)),
                    V8_PROPERTY_ATTRIBUTE_NONE);
  global->SetValue("nembra", channel, V8_PROPERTY_ATTRIBUTE_NONE);
}

bool deliverTabMessage(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message) {
  CEF_REQUIRE_RENDERER_THREAD();
  if (message->GetName() != kTabMessageName) return false;
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  CefRefPtr<CefV8Context> context = main ? main->GetV8Context() : nullptr;
  if (!context) return true;
  context->Enter();
  CefRefPtr<CefV8Value> dispatch;
  CefRefPtr<CefV8Exception> exception;
  if (context->Eval(kDispatchScript, "", 0, dispatch, exception) && dispatch)
    dispatch->ExecuteFunction(nullptr, {CefV8Value::CreateString(message->GetArgumentList()->GetString(0))});
  context->Exit();
  return true;
}

}  // namespace Nembra
