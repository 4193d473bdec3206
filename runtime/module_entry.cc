// The module entry: DllMain's logic, run by the loader through the shared object's
// constructor and destructor, in every process that loads the library.
#include <cstdio>
#include <cstdlib>

#include "runtime/runtime_thread.h"
#include "runtime/subprocess_path.h"
#include "windows.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(instance, path, MAX_PATH) == 0) {
      std::fputs("GetModuleFileName failed\n", stderr);
      std::fflush(stderr);
      std::exit(static_cast<int>(GetLastError()));
    }
    Nembra::setSubprocessPath(Nembra::subprocessPathFor(path));
  } else if (reason == DLL_PROCESS_DETACH) {
    Nembra::releaseRuntimeThreadObject();
  }
  return TRUE;
}

namespace {

// An address inside this library is its module handle, as DllMain would receive it.
HINSTANCE ownModule();

__attribute__((constructor)) void attach() { DllMain(ownModule(), DLL_PROCESS_ATTACH, nullptr); }
__attribute__((destructor)) void detach() { DllMain(ownModule(), DLL_PROCESS_DETACH, nullptr); }

HINSTANCE ownModule() { return reinterpret_cast<HINSTANCE>(reinterpret_cast<void*>(&attach)); }

}  // namespace
