// The web-process module. It needs neither WebKit's headers nor a link to the library: it
// finds libnembra.so beside its own real file and enters it by symbol name.
#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "webprocess/web_extension_entry.h"

namespace {

constexpr const char kLibraryName[] = "libnembra.so";
// int manageChildProcess(), under its decorated name.
constexpr const char kManageChildProcess[] = "_Z18manageChildProcessv";

using SetWebExtension = void (*)(void*);
using ManageChildProcess = int (*)();

// This module's folder, with its trailing '/', after links are resolved: WebKit loads the
// module through a link in a private folder, while the library lies beside the real file.
std::string ownFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname) return std::string();
  char real[PATH_MAX];
  if (!realpath(info.dli_fname, real)) return std::string();
  std::string path(real);
  return path.substr(0, path.rfind('/') + 1);
}

// WebKit's entry, on the web process's main thread. The types are WebKit's extension object
// and GVariant*, passed on untouched. The library stays loaded for the process's life.
void enterLibrary(void* extension) {
  std::string folder = ownFolder();
  if (folder.empty()) return;
  void* library = dlopen((folder + kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto setWebExtension = reinterpret_cast<SetWebExtension>(dlsym(library, NEMBRA_WEB_EXTENSION_ENTRY));
  auto manageChildProcess = reinterpret_cast<ManageChildProcess>(dlsym(library, kManageChildProcess));
  if (!setWebExtension || !manageChildProcess) return;
  setWebExtension(extension);
  int exitCode = manageChildProcess();
  if (exitCode >= 0) std::exit(exitCode);
}

}  // namespace

// The entry's name in WebKit 2.38 (API 1.1) and in 2.40 and later (API 2.0); each WebKit looks
// up only its own.
extern "C" __attribute__((visibility("default"))) void webkit_web_extension_initialize_with_user_data(
    void* extension, const void*) {
  enterLibrary(extension);
}

extern "C" __attribute__((visibility("default"))) void webkit_web_process_extension_initialize_with_user_data(
    void* extension, const void*) {
  enterLibrary(extension);
}
