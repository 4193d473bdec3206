// Browsers over the real engine, with pages served from 127.0.0.1 by the test itself.
#include <sys/types.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "browser_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/web_processes.h"

namespace Nembra::test {
namespace {

// Pixels as 0xAARRGGBB: kRed has alpha ff, red ff and nothing else.
constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// The halves scale with the view: at 400 pixels wide, x = 100 falls in the red half and x = 300 in
// the blue one.
const char kHalves[] =
    "<html><body style='margin:0'>"
    "<div style='position:fixed;left:0;top:0;width:50%;height:100%;background:#f00'></div>"
    "<div style='position:fixed;right:0;top:0;width:50%;height:100%;background:#00f'></div></body></html>";

// Changes colour on every animation frame, so that it always has a new frame to paint.
const char kAnimated[] =
    "<html><body style='margin:0'><script>let n = 0;"
    "function step() { document.body.style.background = n++ % 2 ? '#123456' : '#654321';"
    " requestAnimationFrame(step); } requestAnimationFrame(step);</script></body></html>";

// The server is shared by the whole suite, while each test gets a new client, so recorded events
// do not carry over. Tests that make clients of their own close those browsers themselves, since
// TearDown looks at this client alone.
class BrowserTest : public ::testing::Test {
 protected:
  static HttpServer* server;
  static void SetUpTestSuite() {
    server = new HttpServer;
    server->add("/halves", {kHalves});
    server->add("/animated", {kAnimated});
    server->add("/empty", {"<html><body></body></html>"});
    // The page that the cancellation test has to catch while it is still loading.
    server->add("/slow", {"<html><body>slow</body></html>", 10000});
    server->add("/titled", {"<html><head><title>titled</title></head></html>"});
  }
  static void TearDownTestSuite() { delete server; }

  void TearDown() override {
    // Works on a copy of the list, read through the client, so closing a browser cannot disturb
    // the loop. Popups are in the list too.
    auto open = client->read<std::vector<CefRefPtr<CefBrowser>>>([&] { return client->browsers; });
    for (auto& browser : open) EXPECT_TRUE(client->close(browser));
  }

  CefRefPtr<RecordingClient> client = new RecordingClient;
};
HttpServer* BrowserTest::server = nullptr;

TEST_F(BrowserTest, PaintsThePageFromTheSharedBufferAsOneFullFrame) {
  client->setViewRect(CefRect(0, 0, 400, 300));
  client->setProbes({{100, 150}, {300, 150}});
  auto browser = client->create(server->url("/halves"));
  ASSERT_TRUE(browser);
  EXPECT_FALSE(browser->IsPopup());
  EXPECT_TRUE(browser->GetHost()->GetBrowser()->IsSame(browser));
  // Waits for the colours rather than for a first frame, which may be blank.
  ASSERT_TRUE(client->waitFor([&] { return client->probed == std::vector<uint32_t>{kRed, kBlue}; }));
  // The checks run inside read so that they see the recorded fields together; the 0 is there
  // because read returns a value.
  client->read<int>([&] {
    EXPECT_EQ(400, client->frameWidth);
    EXPECT_EQ(300, client->frameHeight);
    EXPECT_TRUE(client->lastFrameShared) << "the frame was copied out of the backend's buffer";
    EXPECT_EQ(std::vector<CefRect>{CefRect(0, 0, 400, 300)}, client->lastDirty);
    return 0;
  });
  EXPECT_EQ(server->url("/halves"), browser->GetMainFrame()->GetURL().ToString());
}

TEST_F(BrowserTest, BackgroundColourDecidesWhatAPageWithoutBackgroundShows) {
  struct Case {
    cef_color_t background;
    uint32_t expected;
  };
  // Two of the colours have alpha 0 but differ in meaning: 0x00FFFFFF gives transparent pixels,
  // while plain 0 counts as no choice and gives white. The third is opaque and appears as it is.
  for (const Case& c : {Case{0x00FFFFFF, 0x00000000}, Case{0, kWhite}, Case{0xFF0000FF, kBlue}}) {
    SCOPED_TRACE(c.background);
    CefRefPtr<RecordingClient> own = new RecordingClient;
    own->setViewRect(CefRect(0, 0, 200, 100));
    own->setProbes({{100, 50}});
    CefBrowserSettings settings;
    settings.background_color = c.background;
    auto browser = own->create(server->url("/empty"), settings);
    ASSERT_TRUE(browser);
    // The first frame is blank and comes before the page: wait for the loaded page's frame.
    ASSERT_TRUE(own->waitFor([&] { return !own->loadEnds.empty() && own->probed == std::vector<uint32_t>{c.expected}; }))
        << std::hex << own->read<uint32_t>([&] { return own->probed.empty() ? 0u : own->probed[0]; });
    EXPECT_TRUE(own->close(browser));
  }
}

TEST_F(BrowserTest, LoadStringShowsTheDocumentUnderTheGivenUrl) {
  auto browser = client->create(server->url("/empty"));
  ASSERT_TRUE(browser);
  // The first load must be over, so that its end cannot interfere with the string's document.
  ASSERT_TRUE(client->waitFor([&] { return !client->loadEnds.empty(); }));
  browser->GetMainFrame()->LoadString("<html><head><title>from a string</title></head></html>",
                                      "http://127.0.0.1:9/shown-here");
  // The title shows that the string's document has replaced the empty page; only then is the URL
  // worth checking.
  ASSERT_TRUE(client->waitFor([&] { return !client->titles.empty() && client->titles.back() == "from a string"; }));
  EXPECT_EQ("http://127.0.0.1:9/shown-here", browser->GetMainFrame()->GetURL().ToString());
}

TEST_F(BrowserTest, RefusedConnectionReportsItsNetErrorAndTheClientsPageIsShown) {
  client->setErrorPage(true);
  const std::string refused = "http://127.0.0.1:18099/nothing-listens";
  auto browser = client->create(refused);
  ASSERT_TRUE(browser);
  ASSERT_TRUE(client->waitFor([&] { return !client->loadErrors.empty(); }));
  // Copied out through read, so the checks below work on a value that later callbacks cannot
  // change.
  LoadError error = client->read<LoadError>([&] { return client->loadErrors[0]; });
  EXPECT_EQ(ERR_CONNECTION_REFUSED, error.code);
  EXPECT_EQ("ERR_CONNECTION_REFUSED", error.text);
  EXPECT_EQ(refused, error.url);
  // LoadString from inside OnLoadError replaces what WebKit would show, under the failed URL.
  ASSERT_TRUE(client->waitFor([&] { return !client->titles.empty() && client->titles.back() == "error -102"; }));
  EXPECT_EQ(refused, browser->GetMainFrame()->GetURL().ToString());
  // Showing the error page is a load as well, and it must not be reported as a second failure.
  EXPECT_EQ(1u, client->read<size_t>([&] { return client->loadErrors.size(); }));
}

// Both ways of cancelling must give one ERR_ABORTED for /slow. They differ in what follows: the
// new load ends with status 200 for /titled, while StopLoad leaves no load to end.
TEST_F(BrowserTest, ACancelledLoadIsReportedAbortedOnce) {
  struct Case {
    const char* name;
    std::function<void(CefRefPtr<CefBrowser>)> cancel;
    std::vector<int> loadEnds;
  };
  const Case cases[] = {
      {"by a new load", [](CefRefPtr<CefBrowser> b) { b->GetMainFrame()->LoadURL(server->url("/titled")); }, {200}},
      {"by StopLoad", [](CefRefPtr<CefBrowser> b) { b->StopLoad(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CefRefPtr<RecordingClient> own = new RecordingClient;
    auto browser = own->create(server->url("/slow"));
    ASSERT_TRUE(browser);
    // The last recorded state must be loading, or there would be nothing to cancel.
    ASSERT_TRUE(own->waitFor([&] { return !own->loadingStates.empty() && own->loadingStates.back(); }));
    EXPECT_TRUE(browser->IsLoading());
    c.cancel(browser);
    ASSERT_TRUE(own->waitFor([&] { return !own->loadErrors.empty() && own->loadEnds.size() == c.loadEnds.size(); }));
    // The wait above is met by the first error, so a duplicate gets time to arrive before the
    // count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    own->read<int>([&] {
      EXPECT_EQ(1u, own->loadErrors.size());
      EXPECT_EQ(ERR_ABORTED, own->loadErrors[0].code);
      EXPECT_EQ("ERR_ABORTED", own->loadErrors[0].text);
      EXPECT_EQ(server->url("/slow"), own->loadErrors[0].url);
      EXPECT_EQ(c.loadEnds, own->loadEnds) << "a cancelled load has no OnLoadEnd";
      return 0;
    });
    EXPECT_TRUE(own->close(browser));
  }
}

TEST_F(BrowserTest, ResizeAsksTheViewRectAndFramesFollowIt) {
  struct Case {
    std::optional<CefRect> rect;
    int width, height;
  };
  // The animated page keeps producing frames, so one in the new size follows each resize.
  auto browser = client->create(server->url("/animated"));
  ASSERT_TRUE(browser);
  // Table in order: no rect given keeps the initial 800 x 600; an empty view is 1 x 1.
  for (const Case& c : {Case{std::nullopt, 800, 600}, Case{CefRect(0, 0, 320, 200), 320, 200},
                        Case{CefRect(5, 5, 0, -4), 1, 1}, Case{CefRect(0, 0, 640, 360), 640, 360}}) {
    SCOPED_TRACE(c.width);
    client->setViewRect(c.rect);
    // Setting the rect changes only the client's answer; this call makes the browser ask for it
    // again. For CefRect(5, 5, 0, -4) the width 0 and the height -4 both become 1, and the offset
    // has no effect on the frame size.
    browser->GetHost()->WasResized();
    EXPECT_TRUE(client->waitFor([&] { return client->frameWidth == c.width && client->frameHeight == c.height; }));
  }
}

TEST_F(BrowserTest, CloseEndsInOnBeforeCloseWithNoFramesAfterIt) {
  auto browser = client->create(server->url("/animated"));
  ASSERT_TRUE(browser);
  // Closes in the middle of steady painting, when a late frame is most likely.
  ASSERT_TRUE(client->waitFor([&] { return client->frames > 5; }));
  ASSERT_TRUE(client->close(browser));
  // The test's reference keeps the browser object usable after the close, but its frame is invalid
  // and its client gone.
  EXPECT_FALSE(browser->GetMainFrame()->IsValid());
  EXPECT_FALSE(browser->GetHost()->GetClient());
  // Host calls on a closed browser do nothing, from any thread.
  browser->GetHost()->WasResized();
  browser->GetMainFrame()->LoadURL(server->url("/halves"));
  browser->GetHost()->CloseBrowser(true);
  // Leaves time for a stray frame or a second OnBeforeClose, which the counts below would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  client->read<int>([&] {
    EXPECT_EQ(0, client->framesAfterClose);
    EXPECT_EQ(1u, client->closed.size());
    return 0;
  });
}

// The limits are loose upper bounds. A rate of 10 should give about 20 frames in two seconds and
// must stay below 40; with 0, which names no rate, the count must stay below 200, or 100 a second.
TEST_F(BrowserTest, FramesAreAcknowledgedNoFasterThanTheFrameRate) {
  struct Case {
    int rate;
    int atMostInTwoSeconds;
  };
  for (const Case& c : {Case{0, 200}, Case{10, 40}}) {
    CefRefPtr<RecordingClient> own = new RecordingClient;
    CefBrowserSettings settings;
    settings.windowless_frame_rate = c.rate;
    auto browser = own->create(server->url("/animated"), settings);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(own->waitFor([&] { return own->frames > 3; }));
    // Counting starts after a few frames, so the start-up time is not part of the two seconds.
    const int before = own->read<int>([&] { return own->frames; });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const int counted = own->read<int>([&] { return own->frames; }) - before;
    printf("windowless_frame_rate %d: %d frames in 2 s\n", c.rate, counted);
    EXPECT_LT(counted, c.atMostInTwoSeconds);
    EXPECT_GT(counted, 2) << "the animation stalled";
    EXPECT_TRUE(own->close(browser));
  }
}

TEST_F(BrowserTest, AViewWhoseWebProcessDiedRendersAgainAfterTheNextLoad) {
  client->setViewRect(CefRect(0, 0, 400, 300));
  client->setProbes({{100, 150}});
  auto browser = client->create(server->url("/animated"));
  ASSERT_TRUE(browser);
  ASSERT_TRUE(client->waitFor([&] { return client->frames > 3; }));
  pid_t pid = newestWebProcess();
  // This check has to come before the kill: a pid of 0 would send the signal to the test's own
  // process group.
  ASSERT_NE(0, pid);
  ASSERT_EQ(0, kill(pid, SIGKILL));
  // Gives the engine time to notice the death before the next load is asked for.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  browser->GetMainFrame()->LoadURL(server->url("/halves"));
  // The animated page alternates between #123456 and #654321, so a red pixel can come only from
  // the new page, rendered after the process died.
  EXPECT_TRUE(client->waitFor([&] { return client->probed == std::vector<uint32_t>{kRed}; }));
}

TEST_F(BrowserTest, WindowOpenOnAClickOpensAPopupWithTheSameClient) {
  server->add("/opener", {"<html><body style='margin:0'><button id=b style='width:100%;height:100%' "
                          "onclick=\"window.open('/titled')\">open</button></body></html>"});
  client->setViewRect(CefRect(0, 0, 300, 200));
  auto opener = client->create(server->url("/opener"));
  ASSERT_TRUE(opener);
  ASSERT_TRUE(client->waitFor([&] { return !client->loadEnds.empty(); }));
  // The middle of the 300 x 200 view, which the button fills completely.
  CefMouseEvent at;
  at.x = 150;
  at.y = 100;
  opener->GetHost()->SendMouseMoveEvent(at, false);
  // A press and then a release at the same point, false being down and true up; together they make
  // the click that runs onclick.
  opener->GetHost()->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  opener->GetHost()->SendMouseClickEvent(at, MBT_LEFT, true, 1);
  // The opener and the popup, both recorded by the one client; the popup was added last, so it is
  // at the back.
  ASSERT_TRUE(client->waitFor([&] { return client->browsers.size() == 2; }));
  auto popup = client->read<CefRefPtr<CefBrowser>>([&] { return client->browsers.back(); });
  EXPECT_TRUE(popup->IsPopup());
  EXPECT_FALSE(popup->IsSame(opener));
  EXPECT_EQ(server->url("/titled"), client->read<std::string>([&] { return client->popupTargets.at(0); }));
  // WebKit loads the popup itself, and it paints through the same client.
  EXPECT_TRUE(client->waitFor([&] { return client->framesOfPopups > 0 && !client->titles.empty() &&
                                           client->titles.back() == "titled"; }));
}

TEST_F(BrowserTest, APopupCancelledByOnBeforePopupIsNotCreated) {
  server->add("/opener-cancelled", {"<html><body style='margin:0'><button style='width:100%;height:100%' "
                                    "onclick=\"window.open('/titled')\">open</button></body></html>"});
  client->setViewRect(CefRect(0, 0, 300, 200));
  client->setCancelPopups(true);
  auto opener = client->create(server->url("/opener-cancelled"));
  ASSERT_TRUE(opener);
  ASSERT_TRUE(client->waitFor([&] { return !client->loadEnds.empty(); }));
  CefMouseEvent at;
  at.x = 150;
  at.y = 100;
  opener->GetHost()->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  opener->GetHost()->SendMouseClickEvent(at, MBT_LEFT, true, 1);
  // The client was asked about the popup, so the request did reach it and the missing browser is
  // due to its refusal.
  ASSERT_TRUE(client->waitFor([&] { return !client->popupTargets.empty(); }));
  // A popup created in spite of the refusal would need a moment to show up in the list.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(1u, client->read<size_t>([&] { return client->browsers.size(); }));
}

TEST_F(BrowserTest, FocusEventsReachThePageAsBlurAndFocus) {
  server->add("/focus", {"<html><script>onblur = () => document.title = 'blurred';"
                         "onfocus = () => document.title = 'focused';</script></html>"});
  auto browser = client->create(server->url("/focus"));
  ASSERT_TRUE(browser);
  ASSERT_TRUE(client->waitFor([&] { return !client->loadEnds.empty(); }));
  // Blur goes first, so that the focus after it is a real change and fires its event. The page
  // reports each event through its title, which the client records.
  for (const char* expected : {"blurred", "focused"}) {
    browser->GetHost()->SendFocusEvent(std::string(expected) == "focused");
    EXPECT_TRUE(client->waitFor([&] { return !client->titles.empty() && client->titles.back() == expected; }));
  }
}

// Client and browser hold each other while open; closing must break that cycle every time.
TEST_F(BrowserTest, ManyBrowsersCreatedAndClosedLeaveNoClientBehind) {
  // The fixture's own client is alive too, so the count is compared with its starting value and
  // not with 0.
  const int liveBefore = RecordingClient::live;
  for (int i = 0; i < 50; ++i) {
    CefRefPtr<RecordingClient> own = new RecordingClient;
    // Odd rounds load /titled and even rounds pass no URL. Each browser is closed as soon as it
    // exists, so the close may meet a load that has barely begun.
    auto browser = own->create(i % 2 ? server->url("/titled") : std::string());
    ASSERT_TRUE(browser);
    ASSERT_TRUE(own->close(browser));
  }
  // The engine drops its last references on the UI thread after OnBeforeClose.
  runOnUi([] {});
  // Both local references went at the end of each round, so a client still counted here is held by
  // the engine.
  EXPECT_EQ(liveBefore, RecordingClient::live.load());
}

}  // namespace
}  // namespace Nembra::test

// The engine is started once, before the first test, and as a local of main it outlives them all.
// If it does not start, the program ends with 1 and no test is run.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The engine's UI thread for the whole program, as the library's runtime thread runs it.
  Nembra::test::EngineThread engine;
  if (!engine.start()) {
    fprintf(stderr, "the engine did not start\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
