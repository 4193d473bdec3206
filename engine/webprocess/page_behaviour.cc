#include "webprocess/page_behaviour.h"

#include "webprocess/web_process_extension.h"

#include <cstring>

#include "webprocess/page_behaviour_script.h"

namespace nembra::engine {

// In the page's own world: listeners added there run in order with the page's.
void addPageBehaviour(WebKitFrame* frame) {
  JSCContext* js = webkit_frame_get_js_context_for_script_world(frame, webkit_script_world_get_default());
  if (!js) return;
  JSCValue* result = jsc_context_evaluate_with_source_uri(js, kPageBehaviourScript, std::strlen(kPageBehaviourScript),
                                                           "nembra:page-behaviour.js", 1);
  if (result) g_object_unref(result);
  jsc_context_clear_exception(js);
  g_object_unref(js);
}

}  // namespace nembra::engine
