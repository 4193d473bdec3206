/*
 * Checks module names, the last-error value and UTF-8 path decoding against the running process. A
 * module handle may be any address inside a loaded module, so the tests pass a library function,
 * null for the executable, or a heap address that no module holds. GetModuleFileNameW answers
 * through its result, the buffer and GetLastError together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <thread>

#include "posix/wide_path.h"
#include "runtime/runtime_thread.h"
#include "windows.h"

namespace {

HMODULE libraryHandle() { return reinterpret_cast<HMODULE>(reinterpret_cast<void*>(&getApp)); }

// Uses the returned length, so a failed call, which returns 0, gives an empty string.
std::wstring fullName(HMODULE module) {
  wchar_t buffer[4096];
  DWORD length = GetModuleFileNameW(module, buffer, 4096);
  return std::wstring(buffer, length);
}

std::wstring executablePath() {
  char path[PATH_MAX];
  // readlink writes no terminator, so the length has to bound the text.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
  return std::wstring(path, path + length);  // the build's paths are ASCII
}

TEST(GetModuleFileNameW, NamesTheModuleThatHoldsTheAddress) {
  std::wstring library = fullName(libraryHandle());
  const std::wstring name = L"/libnembra.so";
  ASSERT_GT(library.size(), name.size());
  EXPECT_EQ(library.substr(library.size() - name.size()), name);
  EXPECT_EQ(library[0], L'/');
  EXPECT_EQ(fullName(nullptr), executablePath());
  EXPECT_EQ(fullName(GetModuleHandleW(nullptr)), executablePath());
}

// The size counts the terminator: length + 1 fits, while a buffer of exactly length gets length -
// 1 characters and returns its own size.
TEST(GetModuleFileNameW, TruncatesLikeWin32) {
  std::wstring full = fullName(libraryHandle());
  const DWORD length = static_cast<DWORD>(full.size());
  struct Case {
    DWORD size;
    DWORD result;
    DWORD lastError;
    std::wstring text;
  };
  const Case cases[] = {
      {length + 5, length, ERROR_SUCCESS, full},
      {length + 1, length, ERROR_SUCCESS, full},
      {length, length, ERROR_INSUFFICIENT_BUFFER, full.substr(0, length - 1)},
      {1, 1, ERROR_INSUFFICIENT_BUFFER, L""},
  };
  for (const Case& c : cases) {
    // One element more than the call is told of, to show a write past the end.
    std::wstring buffer(c.size + 1, L'#');
    // A stale value, so that success is seen to reset the error.
    SetLastError(12345);
    EXPECT_EQ(GetModuleFileNameW(libraryHandle(), buffer.data(), c.size), c.result) << c.size;
    EXPECT_EQ(GetLastError(), c.lastError) << c.size;
    EXPECT_EQ(std::wstring(buffer.c_str()), c.text) << c.size;
    EXPECT_EQ(buffer[c.size], L'#') << "wrote past the buffer of " << c.size;
  }
  wchar_t untouched = L'#';
  EXPECT_EQ(GetModuleFileNameW(libraryHandle(), &untouched, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(untouched, L'#');
}

TEST(GetModuleFileNameW, FailsForAnAddressInNoModule) {
  auto heap = std::make_unique<int>(0);
  wchar_t buffer[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(heap.get()), buffer, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// The new thread starts at ERROR_SUCCESS, not 7, and its 9 must not reach this one.
TEST(LastError, BelongsToEachThread) {
  SetLastError(7);
  DWORD seenElsewhere = 0;
  std::thread other([&] { seenElsewhere = GetLastError(); SetLastError(9); });
  other.join();
  EXPECT_EQ(seenElsewhere, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetLastError(), 7u);
}

// A broken sequence gives one U+FFFD for each byte, not one for the sequence: E2 82 gives two. The
// overlong C0 AF must not decode to a slash.
TEST(WidePath, DecodesUtf8AndReplacesEachBadByte) {
  struct Case {
    const char* utf8;
    const wchar_t* wide;
  };
  const Case cases[] = {
      {"/opt/app", L"/opt/app"},
      {"/\xc3\xa9t\xc3\xa9", L"/\u00e9t\u00e9"},
      {"/\xf0\x9f\x98\x80", L"/\U0001F600"},
      {"/a\xff" "b", L"/a\uFFFDb"},
      {"/\xc3", L"/\uFFFD"},                       // cut short at the end
      {"/\xe2\x82", L"/\uFFFD\uFFFD"},
      {"/\xc0\xaf", L"/\uFFFD\uFFFD"},            // overlong
      {"/\xed\xa0\x80", L"/\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Nembra::platform::widePath(c.utf8), c.wide) << c.utf8;
}

}  // namespace
