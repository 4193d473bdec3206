// The target list pages: socket paths both ways, and page-supplied titles and URLs kept as text.
#include <gtest/gtest.h>

#include <string>

#include "inspector/target_list.h"

namespace {

using namespace Nembra::engine::inspector;

TEST(TargetList, SocketPathsParseOnlyInTheirOwnShape) {
  Target target{{3, 17}, "WebPage", "t", "u"};
  TargetKey key;
  ASSERT_TRUE(parseSocketPath(socketPath(target), &key));
  EXPECT_EQ(key, (TargetKey{3, 17}));

  const char* refused[] = {
      "/socket/3/17",          "/socket/3/17/",           "/socket/3/17/WebPage/x", "/socket/x/17/WebPage",
      "/socket/0/17/WebPage",  "/socket//17/WebPage",     "/socket/3/-1/WebPage",   "/sockets/3/17/WebPage",
      "/socket/3/99999999999999999999999/WebPage",       "/json",
  };
  for (const char* path : refused) EXPECT_FALSE(parseSocketPath(path, &key)) << path;
}

// A page's title is the page's own text: as markup it would run script in the listener's own
// origin, which is allowed to open inspector sockets.
TEST(TargetList, PageTitlesAndUrlsStayText) {
  std::vector<Target> targets{{{1, 2}, "WebPage", "<script>alert(1)</script>", "http://a.test/?q=\"><img src=x onerror=alert(1)>"}};
  std::string page = targetListPage(targets, "127.0.0.1:9091");
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("href=\"/Main.html?ws=127.0.0.1:9091/socket/1/2/WebPage\""), std::string::npos);

  std::vector<Target> quoted{{{1, 2}, "WebPage", "a\"b\\c\nd", "u"}};
  std::string json = targetListJson(quoted, "127.0.0.1:9091");
  EXPECT_NE(json.find("\"title\":\"a\\\"b\\\\c\\u000ad\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"webSocketDebuggerUrl\":\"ws://127.0.0.1:9091/socket/1/2/WebPage\""), std::string::npos);
}

TEST(TargetList, AnEmptyListSaysSo) {
  EXPECT_NE(targetListPage({}, "127.0.0.1:9091").find("No pages to inspect"), std::string::npos);
  EXPECT_EQ(targetListJson({}, "127.0.0.1:9091"), "[]");
}

}  // namespace
