/*
 * Checks that the host module's path is the library's own path with all after the last slash
 * replaced, first on made-up paths, then on the path worked out for the library this test links.
 */
#include "runtime/subprocess_path.h"

#include <gtest/gtest.h>

namespace {

TEST(SubprocessPath, ChildModuleLiesInTheLibrarysFolder) {
  struct Case {
    const wchar_t* modulePath;
    const wchar_t* expected;
  };
  // The library's own name never matters, a dot in a folder name cuts nothing, and a path without
  // a slash gives the bare file name.
  const Case cases[] = {
      {L"/opt/app/bin/libnembra.so", L"/opt/app/bin/NembraHost.so"},
      {L"/opt/app/bin/renamed-library.so.1", L"/opt/app/bin/NembraHost.so"},
      {L"/libnembra.so", L"/NembraHost.so"},
      {L"/opt/app/bin/", L"/opt/app/bin/NembraHost.so"},
      {L"/opt/with.dot/lib", L"/opt/with.dot/NembraHost.so"},
      {L"/opt/\u00e9t\u00e9/libnembra.so", L"/opt/\u00e9t\u00e9/NembraHost.so"},
      {L"libnembra.so", L"NembraHost.so"},
      {L"", L"NembraHost.so"},
  };
  for (const Case& c : cases) EXPECT_EQ(Nembra::subprocessPathFor(c.modulePath), c.expected) << c.modulePath;
}

TEST(SubprocessPath, ModuleEntryComputedItForThisLibrary) {
  // The test links libnembra.so from the build's output folder.
  const std::wstring& path = Nembra::subprocessPath();
  // The expected ending has 18 characters; a shorter path would make the unsigned subtraction
  // below wrap round.
  ASSERT_GT(path.size(), std::wstring(L"/out/NembraHost.so").size());
  EXPECT_EQ(path.substr(path.size() - 18), L"/out/NembraHost.so");
  EXPECT_EQ(path[0], L'/');
}

}  // namespace
