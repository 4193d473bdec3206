// The process's one web context. Only the UI thread touches it.
#include "wpe/web_context.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "wpe/webkit_api.h"

namespace Nembra::engine {
namespace {

constexpr char kBackendLibrary[] = "libWPEBackend-fdo-1.0.so.1";
constexpr char kModuleLinkName[] = "NembraHost.so";

// Each web process's memory limit in MB; a process whose footprint reaches it is ended, and
// its tab shows why. Checked this often, so a page allocating fast overshoots it by at most
// what it allocates in that time.
constexpr unsigned kWebProcessMemoryLimitMb = NEMBRA_WEB_PROCESS_MEMORY_LIMIT_MB;
constexpr double kMemoryPollSeconds = 0.5;

WebKitMemoryPressureSettings* webProcessMemorySettings() {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, kWebProcessMemoryLimitMb);
  // WebKit's default never ends a process; from half the limit on it frees caches.
  webkit_memory_pressure_settings_set_kill_threshold(settings, 1.0);
  webkit_memory_pressure_settings_set_poll_interval(settings, kMemoryPollSeconds);
  return settings;
}

// The module folder and its link; heap strings never freed, because the exit handler that
// removes them runs while the UI thread may still be running.
struct ModuleFolder {
  std::string directory;
  std::string link;
  std::string target;  // the folder where the module really lies
};
ModuleFolder* moduleFolder = nullptr;  // Written once on the UI thread, before the exit handler.

void removeModuleFolder() {
  g_unlink(moduleFolder->link.c_str());
  g_rmdir(moduleFolder->directory.c_str());
}

// WebKit loads every shared object of the extensions folder, and the library itself lies
// beside the module: so the folder holds only a link to the module.
bool makeModuleFolder(const std::string& moduleFile) {
  char resolved[PATH_MAX];
  if (!realpath(moduleFile.c_str(), resolved)) return false;
  GError* error = nullptr;
  gchar* directory = g_dir_make_tmp("nembra-webprocess-XXXXXX", &error);
  if (!directory) {
    g_error_free(error);
    return false;
  }
  std::string target(resolved);
  auto* folder = new ModuleFolder{directory, std::string(directory) + "/" + kModuleLinkName,
                                  target.substr(0, target.rfind('/'))};
  g_free(directory);
  if (symlink(resolved, folder->link.c_str()) != 0) {
    g_rmdir(folder->directory.c_str());
    delete folder;
    return false;
  }
  moduleFolder = folder;
  atexit(removeModuleFolder);
  return true;
}

}  // namespace

WebKitWebContext* createWebContext(const std::string& moduleFile, bool sandbox) {
  // Debian ships no default backend; the fdo backend's SHM export hands frames to memory.
  if (!wpe_loader_init(kBackendLibrary) || !wpe_fdo_initialize_shm()) return nullptr;
  WebKitMemoryPressureSettings* memory = webProcessMemorySettings();
  WebKitWebContext* context = newEphemeralWebContext(memory);
  webkit_memory_pressure_settings_free(memory);
  setSandbox(context, sandbox);
  if (!moduleFile.empty() && makeModuleFolder(moduleFile))
    setWebProcessModuleFolder(context, moduleFolder->directory, moduleFolder->target);
  return context;
}

std::string webProcessModuleDirectory() { return moduleFolder ? moduleFolder->directory : std::string(); }

}  // namespace Nembra::engine
