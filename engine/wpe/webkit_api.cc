/*
 * Hides two generations of the WebKit API behind one set of functions, with the branch chosen at
 * compile time by the WebKit headers' version. In the newer branch a process-wide network session
 * carries the ephemeral storage, and the sandbox is governed by an environment variable. In the
 * older one both belong to the web context. The context is made first, then given its sandbox and
 * module folder, and views are created on it afterwards. The probe for software rendering at the
 * end is shared by both branches.
 */
#include "wpe/webkit_api.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>
#include <wpe/webkit.h>

#include "wpe/engine_environment.h"

namespace Nembra::engine {

#if WEBKIT_CHECK_VERSION(2, 40, 0)

namespace {

// Created on the first call and never released, so the views and the storage check refer to the
// same session.
WebKitNetworkSession* ephemeralSession() {
  static WebKitNetworkSession* session = webkit_network_session_new_ephemeral();  // for the process's life
  return session;
}

}  // namespace

WebKitWebContext* newEphemeralWebContext(WebKitMemoryPressureSettings* memory) {
  ephemeralSession();
  // The memory settings are a construct-only property: they must be passed at creation and can't
  // be changed on the finished context.
  return WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory, nullptr));
}

bool keepsNothingOnDisk(WebKitWebContext*) { return webkit_network_session_is_ephemeral(ephemeralSession()); }

WebKitWebView* newWebView(WebKitWebViewBackend* backend, WebKitWebContext* context, WebKitWebView* opener) {
  // A related view takes its context and session from the opener, so the context argument is
  // ignored here.
  if (opener) return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "related-view", opener, nullptr));
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context", context,
                                      "network-session", ephemeralSession(), nullptr));
}

void setWebProcessModuleFolder(WebKitWebContext* context, const std::string& folder, const std::string& moduleFolder) {
  // TRUE makes the path read-only. WebKit accepts sandbox paths only before the first web process
  // is spawned, so this can't be put off until a view exists.
  webkit_web_context_add_path_to_sandbox(context, moduleFolder.c_str(), TRUE);
  webkit_web_context_set_web_process_extensions_directory(context, folder.c_str());
}

constexpr char kSandboxOff[] = "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS";

void configureSandbox(bool enabled, EngineEnvironment& environment) {
  if (enabled) {
    // Removing the variable matters even though the sandbox is on by default: a value inherited
    // from the parent process would otherwise turn it off.
    environment.remove(kSandboxOff);
    return;
  }
  environment.set(kSandboxOff, "1");
  g_message("Nembra: WebKit's web-process sandbox is off (no_sandbox): a page's openURL starts xdg-open "
            "from the page's web process, which the sandbox would confine");
}

void setSandbox(WebKitWebContext*, bool) {}

// Tests only whether the variable is present in this process's environment, not what its value is.
bool sandboxEnabled(WebKitWebContext*) { return !g_getenv(kSandboxOff); }

void runScript(WebKitWebView* view, const std::string& code) {
  // The length is passed along, so a NUL inside the script doesn't cut it short. The null world
  // name selects the page's own world, and without a callback neither result nor error is
  // reported.
  webkit_web_view_evaluate_javascript(view, code.c_str(), static_cast<gssize>(code.size()), nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

// The accelerated 2D canvas draws through GL: on llvmpipe it costs the web process more CPU per
// frame than painting the canvas on the CPU.
void fitSettingsToRendering(WebKitSettings* settings) {
  // Probed once, at the first view; later views reuse the answer. With a GPU the setting stays at
  // WebKit's default.
  static const bool software = renderingInSoftware();
  if (software) webkit_settings_set_enable_2d_canvas_acceleration(settings, FALSE);
}

#else

WebKitWebContext* newEphemeralWebContext(WebKitMemoryPressureSettings* memory) {
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
  auto* context = WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, "memory-pressure-settings", memory, nullptr));
  // The context holds its own reference to the data manager, so the one from its creation is given
  // up here; without this it would leak.
  g_object_unref(data);
  return context;
}

bool keepsNothingOnDisk(WebKitWebContext* context) { return webkit_web_context_is_ephemeral(context); }

WebKitWebView* newWebView(WebKitWebViewBackend* backend, WebKitWebContext* context, WebKitWebView* opener) {
  if (opener) return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "related-view", opener, nullptr));
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context", context, nullptr));
}

void setWebProcessModuleFolder(WebKitWebContext* context, const std::string& folder, const std::string&) {
  webkit_web_context_set_web_extensions_directory(context, folder.c_str());
}

void configureSandbox(bool, EngineEnvironment&) {}

void setSandbox(WebKitWebContext* context, bool enabled) { webkit_web_context_set_sandbox_enabled(context, enabled); }

bool sandboxEnabled(WebKitWebContext* context) { return webkit_web_context_get_sandbox_enabled(context); }

void runScript(WebKitWebView* view, const std::string& code) {
  // This call takes no length, so the script ends at its first NUL.
  webkit_web_view_run_javascript(view, code.c_str(), nullptr, nullptr, nullptr);
}

// 2.38's 2D canvas is painted on the CPU already.
void fitSettingsToRendering(WebKitSettings*) {}

#endif

bool renderingInSoftware() {
  const char* forced = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  // The variable is looked at before the devices, so it wins even where a GPU exists. Unset, empty
  // or "0" leaves the decision to the device probe.
  if (forced && *forced && g_strcmp0(forced, "0") != 0) return true;
  bool gpu = false;
  // A missing or unreadable /dev/dri gives null, which leaves gpu false and so counts as software
  // rendering.
  if (GDir* dri = g_dir_open("/dev/dri", 0, nullptr)) {
    while (const char* name = g_dir_read_name(dri)) {
      // Render nodes are named like renderD128; display nodes such as card0 are passed over.
      if (!g_str_has_prefix(name, "renderD")) continue;
      gchar* path = g_build_filename("/dev/dri", name, nullptr);
      // Opening the node is the real test, since it may exist without this user having access.
      // O_CLOEXEC keeps a child process started meanwhile from inheriting the descriptor.
      int fd = open(path, O_RDWR | O_CLOEXEC);
      g_free(path);
      if (fd < 0) continue;
      close(fd);
      gpu = true;
      break;
    }
    g_dir_close(dri);
  }
  return !gpu;
}

}  // namespace Nembra::engine
