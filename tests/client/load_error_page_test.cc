/*
 * Checks the HTML text of the two built-in pages, for a failed load and for an ended web process,
 * by calling their builders directly without a browser.
 */
#include "client/load_error_page.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadErrorPage, JoinsThePiecesOnOneLine) {
  EXPECT_EQ(Nembra::loadErrorPage("http://x/", "ERR_NAME_NOT_RESOLVED", -105),
            "<html><body bgcolor=\"white\"><h2>Failed to load URL http://x/ with error "
            "ERR_NAME_NOT_RESOLVED (-105).</h2></body></html>");
}

TEST(LoadErrorPage, EscapesUrlAndTextAndWritesTheCodeInSignedDecimal) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  // It catches code that negates the number before printing it, which would overflow.
  std::string page = Nembra::loadErrorPage("http://h/?a=<b>&c=\"d\"", "<i>bad</i>", -2147483647 - 1);
  EXPECT_NE(page.find("URL http://h/?a=&lt;b&gt;&amp;c=&quot;d&quot; with error &lt;i&gt;bad&lt;/i&gt; "
                      "(-2147483648).</h2>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find('\n'), std::string::npos);
  EXPECT_NE(Nembra::loadErrorPage("u", "t", 7).find("(7)."), std::string::npos);
}

TEST(ProcessEndedPage, SaysWhyTheProcessEndedAndShowsTheEscapedUrl) {
  const struct {
    cef_termination_status_t status;
    const char* why;
  } cases[] = {
      {TS_PROCESS_OOM, "ended: it used more memory than a page may use."},
      {TS_PROCESS_WAS_KILLED, "ended: it was killed."},
      {TS_PROCESS_CRASHED, "ended: it crashed or was killed."},
      {TS_ABNORMAL_TERMINATION, "ended: it ended abnormally."},
  };
  for (const auto& c : cases) {
    // The angle brackets in the URL must come out as &lt; and &gt;, or the page would take <b> for
    // a tag.
    std::string page = Nembra::processEndedPage("http://h/?a=<b>", c.status);
    EXPECT_NE(page.find(c.why), std::string::npos) << page;
    EXPECT_NE(page.find("<p>http://h/?a=&lt;b&gt;</p>"), std::string::npos) << page;
  }
}

}  // namespace
