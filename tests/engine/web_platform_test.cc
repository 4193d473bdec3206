// What pages may use on each engine. The page tries each feature in a script of its own, so that
// a feature the engine cannot parse fails alone, as it fails a real page, and puts the features
// that worked into its title once everything has run.
#include <wpe/webkit.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser_test_support.h"
#include "tests/support/http_server.h"

namespace Nembra::test {
namespace {

const char kFeaturePage[] =
    "<html><head><style>#n { color: rgb(1, 1, 1); & span { color: rgb(2, 2, 2); } }</style></head>"
    "<body><div id=n><span id=s>x</span></div>"
    "<script>const works = [];</script>"
    "<script>if ('ab'.replace(/(?<=a)b/, 'c') === 'ac') works.push('regex lookbehind');</script>"
    "<script>const o = {a: {b: 1}}; if (o?.a?.b === 1 && o.x?.y === undefined) works.push('optional chaining');"
    "</script>"
    "<script>const m = structuredClone(new Map([[1, {d: new Date(5)}]]));"
    " if (m.get(1).d.getTime() === 5) works.push('structuredClone');</script>"
    "<script type=module>await Promise.resolve(); works.push('top-level await');</script>"
    "<script>if (getComputedStyle(s).color === 'rgb(2, 2, 2)') works.push('CSS nesting');</script>"
    "<script>addEventListener('load', () => setTimeout(() => document.title = works.sort().join(','), 100));"
    "</script></body></html>";

// Which engine has each feature: WebKit 2.48 all of them, 2.38 (its JavaScript from 2022) not
// lookbehind, which current packages from npm use, nor CSS nesting.
struct Feature {
  const char* name;
  bool inWebKit238;
};
constexpr Feature kFeatures[] = {
    {"regex lookbehind", false}, {"optional chaining", true}, {"structuredClone", true},
    {"top-level await", true},   {"CSS nesting", false},
};

std::string expectedTitle() {
  std::vector<std::string> names;
  for (const Feature& feature : kFeatures)
    if (WEBKIT_CHECK_VERSION(2, 40, 0) || feature.inWebKit238) names.push_back(feature.name);
  std::sort(names.begin(), names.end());
  std::string title;
  for (const std::string& name : names) title += (title.empty() ? "" : ",") + name;
  return title;
}

TEST(WebPlatform, PagesGetTheJavaScriptAndCssOfTheirEngine) {
  HttpServer server;
  server.add("/features", {kFeaturePage});
  CefRefPtr<RecordingClient> client = new RecordingClient;
  auto browser = client->create(server.url("/features"));
  ASSERT_TRUE(browser);
  const std::string expected = expectedTitle();
  EXPECT_TRUE(client->waitFor([&] { return !client->titles.empty() && client->titles.back() == expected; }))
      << "the page found: " << client->read<std::string>([&] { return client->titles.empty() ? "" : client->titles.back(); })
      << "\nexpected: " << expected;
  EXPECT_TRUE(client->close(browser));
}

}  // namespace
}  // namespace Nembra::test
