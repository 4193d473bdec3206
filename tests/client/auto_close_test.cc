// The hidden auto-close browser, seen from outside through the inspector listener on
// 127.0.0.1:9091: it asks for the service's page, shows the error page without a network (none
// here: the name does not resolve), and its frames are taken without anyone uploading them.
#include <gtest/gtest.h>
#include <json-glib/json-glib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/inspector/engine_fixture.h"
#include "tests/support/web_process_support.h"

namespace {

using namespace inspector_test;

const std::string kAutoCloseUrl = std::string("https://") + NEMBRA_SERVICE_HOST + "/static/autoclose.html";

// The WebSocket paths of the listed pages.
std::vector<std::string> pageSocketPaths(Client& client) {
  JsonParser* parser = json_parser_new();
  std::string body = client.get("/json").body;
  std::vector<std::string> paths;
  if (json_parser_load_from_data(parser, body.c_str(), static_cast<gssize>(body.size()), nullptr) &&
      JSON_NODE_HOLDS_ARRAY(json_parser_get_root(parser))) {
    JsonArray* targets = json_node_get_array(json_parser_get_root(parser));
    for (guint i = 0; i < json_array_get_length(targets); ++i) {
      JsonObject* target = json_array_get_object_element(targets, i);
      if (!target || !json_object_has_member(target, "webSocketDebuggerUrl")) continue;
      std::string socket = json_object_get_string_member(target, "webSocketDebuggerUrl");
      if (socket.find("/WebPage") != std::string::npos) paths.push_back(socket.substr(socket.find("/socket/")));
    }
  }
  g_object_unref(parser);
  return paths;
}

// The listed pages, each inspected once: WebKit takes a page's second front-end only after
// it has seen the first go.
class Pages {
 public:
  explicit Pages(Client* client) : client_(client) {}

  // The page whose text starts so; null when there is none.
  InspectorSocket* showing(const std::string& start) {
    for (const std::string& path : pageSocketPaths(*client_)) {
      if (!pages_.count(path)) {
        Handshake handshake = client_->connect(path);
        if (!handshake.socket) continue;
        pages_[path] = std::make_unique<InspectorSocket>(client_, handshake.socket);
      }
      // Never empty: the fixture takes an empty result for none yet and waits on.
      if (pages_[path]->evaluate("'text:' + (document.body ? document.body.innerText : '')").rfind("text:" + start, 0) == 0)
        return pages_[path].get();
    }
    return nullptr;
  }

 private:
  Client* client_;
  std::map<std::string, std::unique_ptr<InspectorSocket>> pages_;
};

// Evaluates until the result satisfies done; the last result.
template <typename Done>
std::string evaluateUntil(InspectorSocket& socket, const std::string& expression, Done done) {
  std::string result;
  eventually([&] { return done(result = socket.evaluate(expression)); });
  return result;
}

// The error page names the URL that WebKit failed to load: the hidden browser asked for it.
// The listed URL is of no help, as the engine shows the error page over about:blank.
TEST(AutoCloseBrowser, AsksForTheServicePageAndShowsTheErrorPageWithoutANetwork) {
  Client client;
  const std::string heading = "Failed to load URL " + kAutoCloseUrl + " with error ";
  Pages pages(&client);
  InspectorSocket* page = nullptr;
  ASSERT_TRUE(eventually([&] { return (page = pages.showing(heading)) != nullptr; }))
      << "no page shows \"" << heading << "\" in " << client.get("/json").body;

  // Nobody uploads its frames, yet it renders on: its OnPaint never waits for a consumer.
  page->evaluate("window.frames_ = 0; (function count() { ++frames_; requestAnimationFrame(count); })(), 'counting'");
  std::string frames = evaluateUntil(*page, "String(frames_)", [](const std::string& n) { return atoi(n.c_str()) > 10; });
  EXPECT_GT(atoi(frames.c_str()), 10) << frames;
}

TEST(AutoCloseBrowser, TabsLoadAndPaintBesideIt) {
  Nembra::test::HttpServer server;
  server.add("/tab.html", reporter(server) + "<script>report('tab ' + typeof openURL)</script>");
  CefRefPtr<TestTab> tab = openTestTab(server.url("/tab.html"));
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(server.waitFor("/report?tab_function"));
  EXPECT_TRUE(eventually([&] { return tab->paints > 0; }));
  tab->currentBrowser()->GetHost()->CloseBrowser(true);
}

}  // namespace
