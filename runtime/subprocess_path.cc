#include "runtime/subprocess_path.h"

namespace Nembra {
namespace {

#ifdef _WIN32
constexpr wchar_t kSeparator = L'\\';
constexpr wchar_t kChildModule[] = L"NembraHost.exe";
#else
constexpr wchar_t kSeparator = L'/';
constexpr wchar_t kChildModule[] = L"NembraHost.so";
#endif

// Heap, never freed: the RuntimeThread reads it and may still run when statics are destroyed.
// Made on first use, because the module entry may run before this file's initialisers.
std::wstring& storage() {
  static std::wstring* path = new std::wstring;
  return *path;
}

}  // namespace

std::wstring subprocessPathFor(const std::wstring& modulePath) {
  size_t separator = modulePath.rfind(kSeparator);
  std::wstring folder = separator == std::wstring::npos ? std::wstring() : modulePath.substr(0, separator + 1);
  return folder + kChildModule;
}

const std::wstring& subprocessPath() { return storage(); }

void setSubprocessPath(const std::wstring& value) { storage() = value; }

}  // namespace Nembra
