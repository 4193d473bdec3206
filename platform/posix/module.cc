// Modules and the thread's last error, over the dynamic loader.
// An HMODULE is an address inside the module, as the one the module's entry receives;
// GetModuleHandleW(nullptr) gives such an address inside the executable.
#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "windows.h"
#include "posix/wide_path.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

const void* executableAddress() { return reinterpret_cast<const void*>(getauxval(AT_ENTRY)); }

bool isExecutable(const Dl_info& info) {
  Dl_info executable;
  return dladdr(executableAddress(), &executable) && executable.dli_fbase == info.dli_fbase;
}

std::string executablePath() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The loader names the executable by argv[0] or not at all, so its path comes from /proc.
std::string modulePath(HMODULE module) {
  Dl_info info;
  if (!dladdr(module ? static_cast<const void*>(module) : executableAddress(), &info)) return {};
  if (!info.dli_fname || !*info.dli_fname || isExecutable(info)) return executablePath();
  return info.dli_fname;
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR filename, DWORD size) {
  std::string path = modulePath(module);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::wstring wide = Nembra::platform::widePath(path);
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // As on Windows: a path that does not fit is cut to size - 1 characters, still terminated,
  // and the result is the buffer's size with ERROR_INSUFFICIENT_BUFFER.
  DWORD copied = static_cast<DWORD>(std::min<size_t>(wide.size(), size - 1));
  std::copy_n(wide.begin(), copied, filename);
  filename[copied] = L'\0';
  if (copied < wide.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  SetLastError(ERROR_SUCCESS);
  return copied;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  // Only the executable's own handle is asked for; named lookups are not part of the subset.
  if (moduleName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(const_cast<void*>(executableAddress()));
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }
