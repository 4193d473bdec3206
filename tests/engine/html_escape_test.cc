// The escaper of the pages Nembra writes itself.
#include "include/wrapper/html_escape.h"

#include <gtest/gtest.h>

namespace {

// The ampersand of an entity already in the input is escaped again, so text should be escaped just
// once. Single quotes stay as they are, and UTF-8 bytes pass through unchanged.
TEST(EscapeHtml, ReplacesTheFourMarkupCharactersOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a&b", "a&amp;b"},
      {"<script>", "&lt;script&gt;"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"&amp;", "&amp;amp;"},
      {"it's 'single'", "it's 'single'"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
  };
  for (const Case& c : cases) EXPECT_EQ(Nembra::escapeHtml(c.in), c.out) << c.in;
}

}  // namespace
