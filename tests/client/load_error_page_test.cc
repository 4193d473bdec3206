#include "client/load_error_page.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadErrorPage, JoinsThePiecesOnOneLine) {
  EXPECT_EQ(Nembra::loadErrorPage("http://x/", "ERR_NAME_NOT_RESOLVED", -105),
            "<html><body bgcolor=\"white\"><h2>Failed to load URL http://x/ with error "
            "ERR_NAME_NOT_RESOLVED (-105).</h2></body></html>");
}

TEST(LoadErrorPage, EscapesUrlAndTextAndWritesTheCodeInSignedDecimal) {
  std::string page = Nembra::loadErrorPage("http://h/?a=<b>&c=\"d\"", "<i>bad</i>", -2147483647 - 1);
  EXPECT_NE(page.find("URL http://h/?a=&lt;b&gt;&amp;c=&quot;d&quot; with error &lt;i&gt;bad&lt;/i&gt; "
                      "(-2147483648).</h2>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find('\n'), std::string::npos);
  EXPECT_NE(Nembra::loadErrorPage("u", "t", 7).find("(7)."), std::string::npos);
}

}  // namespace
