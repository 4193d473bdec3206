#include "webprocess/page_behaviour.h"

#include <wpe/webkit-web-extension.h>

#include <cstring>

namespace nembra::engine {
namespace {

// Listeners on window in the bubbling phase, added before any of the page's: they run after the
// page's own listeners on the target and its ancestors and see what those decided.
//
// WebKit's own context menu: the web process marks it as showing when it asks for it, and WPE
// neither shows nor dismisses it, so the page would get no mouse event ever after. The page's
// contextmenu event still fires; only the engine's menu is not asked for.
constexpr const char kScript[] = R"js((() => {
  addEventListener('contextmenu', event => event.preventDefault());
})();)js";

}  // namespace

void addPageBehaviour(WebKitFrame* frame) {
  JSCContext* js = webkit_frame_get_js_context_for_script_world(frame, webkit_script_world_get_default());
  if (!js) return;
  JSCValue* result = jsc_context_evaluate_with_source_uri(js, kScript, std::strlen(kScript), "nembra:page-behaviour", 1);
  if (result) g_object_unref(result);
  jsc_context_clear_exception(js);
  g_object_unref(js);
}

}  // namespace nembra::engine
