#include "webprocess/page_behaviour.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "include/wrapper/user_input.h"

#include "webprocess/page_behaviour_script.h"
#include "webprocess/page_messages.h"

namespace Nembra::engine {
namespace {

// The process's extension, which lives as long as the process; render thread only.
WebProcessExtension* extension = nullptr;

// The page is looked up by its identifier, which the function carries as its data, so that the
// function, which lives as long as the JavaScript garbage collector keeps it, holds nothing.
void showCursor(const char* name, gpointer pageId) {
  WebKitWebPage* page = name ? pageOf(extension, reinterpret_cast<uintptr_t>(pageId)) : nullptr;
  if (!page) return;
  webkit_web_page_send_message_to_view(page, webkit_user_message_new(kCursorMessage, g_variant_new_string(name)),
                                       nullptr, nullptr, nullptr);
}

// Render thread only: the page's scripts and their listeners run there.
std::optional<std::chrono::steady_clock::time_point> lastInput;

void noteUserInput() { lastInput = std::chrono::steady_clock::now(); }

}  // namespace

std::optional<std::chrono::steady_clock::time_point> lastUserInputTime() { return lastInput; }

// In the page's own world, where listeners run in order with the page's; the script is a
// function of the native cursor reporter and input note, which are handed to it and put on no
// object.
void addPageBehaviour(WebProcessExtension* processExtension, WebKitWebPage* page, WebKitFrame* frame) {
  extension = processExtension;
  JSCContext* js = webkit_frame_get_js_context_for_script_world(frame, webkit_script_world_get_default());
  if (!js) return;
  JSCValue* behaviour = jsc_context_evaluate_with_source_uri(js, kPageBehaviourScript, std::strlen(kPageBehaviourScript),
                                                              "nembra:page-behaviour.js", 1);
  if (behaviour && jsc_value_is_function(behaviour)) {
    gpointer pageId = reinterpret_cast<gpointer>(static_cast<uintptr_t>(webkit_web_page_get_id(page)));
    JSCValue* reporter = jsc_value_new_function(js, nullptr, G_CALLBACK(showCursor), pageId, nullptr, G_TYPE_NONE, 1,
                                                G_TYPE_STRING);
    JSCValue* noter = jsc_value_new_function(js, nullptr, G_CALLBACK(noteUserInput), nullptr, nullptr, G_TYPE_NONE, 0);
    JSCValue* result = jsc_value_function_call(behaviour, JSC_TYPE_VALUE, reporter, JSC_TYPE_VALUE, noter, G_TYPE_NONE);
    if (result) g_object_unref(result);
    g_object_unref(noter);
    g_object_unref(reporter);
  }
  if (behaviour) g_object_unref(behaviour);
  jsc_context_clear_exception(js);
  g_object_unref(js);
}

}  // namespace Nembra::engine
