/*
 * Finds the inspector front-end's files among the GResources of the process and describes them for
 * HTTP. A lookup first makes sure that the resources are registered, then maps the request path to
 * a resource path below one fixed root. The hash of the protocol file goes through the same
 * lookup, so it describes the very file that would be served.
 */
#include "inspector/front_end_resources.h"

#include <gio/gio.h>
#include <gmodule.h>
#include <wpe/webkit.h>

namespace Nembra::engine::inspector {
namespace {

constexpr char kResourceRoot[] = "/org/webkit/inspector/UserInterface";
constexpr char kBackendCommands[] = "/org/webkit/inspector/UserInterface/Protocol/InspectorBackendCommands.js";

// The size test must come first: with a text shorter than the suffix the subtraction would wrap
// around and substr would throw.
bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

#if WEBKIT_CHECK_VERSION(2, 40, 0)
// A GResource file in WebKit's data folder.
bool registerFrontEndResources() {
  GError* error = nullptr;
  GResource* resources = g_resource_load(NEMBRA_INSPECTOR_RESOURCES, &error);
  if (!resources) {
    g_warning("inspector: %s", error->message);
    g_error_free(error);
    return false;
  }
  g_resources_register(resources);  // for the process's life
  return true;
}
#else
// GResources that a module of WebKit registers when it is loaded.
bool registerFrontEndResources() {
  GModule* module = g_module_open(NEMBRA_INSPECTOR_RESOURCES, G_MODULE_BIND_LAZY);
  if (!module) {
    g_warning("inspector: %s", g_module_error());
    return false;
  }
  g_module_make_resident(module);  // its resources stay registered for the process
  return true;
}
#endif

}  // namespace

bool loadFrontEndResources() {
  // A function-local static is initialized once even when several threads arrive together. A
  // failure is remembered too, so it is logged once and not tried again.
  static const bool loaded = registerFrontEndResources();
  return loaded;
}

GBytes* lookupFrontEndFile(const char* path) {
  // The path is appended to the root as it stands, so it must bring its own slash: "/Main.html"
  // becomes "/org/webkit/inspector/UserInterface/Main.html".
  if (!loadFrontEndResources() || path[0] != '/') return nullptr;
  gchar* resource = g_strconcat(kResourceRoot, path, nullptr);
  GBytes* bytes = g_resources_lookup_data(resource, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  g_free(resource);
  return bytes;
}

std::string contentTypeFor(std::string_view path) {
  static const struct {
    const char* suffix;
    const char* type;
  } kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},   {".svg", "image/svg+xml"},
      {".png", "image/png"},                 {".json", "application/json"},
      {".woff", "font/woff"},                {".ttf", "font/ttf"},
  };
  // The suffixes include the dot and are compared case-sensitively; "a.json" does not end in
  // ".js", so the order of the table does not matter.
  for (const auto& entry : kTypes)
    if (endsWith(path, entry.suffix)) return entry.type;
  return "application/octet-stream";
}

std::string backendCommandsHash() {
  // sizeof counts the terminating NUL, hence the minus one: the pointer lands on
  // "/Protocol/InspectorBackendCommands.js", the form that the lookup expects.
  GBytes* bytes = lookupFrontEndFile(kBackendCommands + sizeof(kResourceRoot) - 1);
  if (!bytes) return std::string();
  gsize size;
  auto* data = static_cast<const guchar*>(g_bytes_get_data(bytes, &size));
  gchar* hash = g_compute_checksum_for_data(G_CHECKSUM_SHA1, data, size);
  std::string result = hash;
  g_free(hash);
  g_bytes_unref(bytes);
  return result;
}

}  // namespace Nembra::engine::inspector
