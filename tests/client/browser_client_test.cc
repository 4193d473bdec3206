/*
 * Drives a BrowserClient subclass directly, with fake browsers and frames in place of the engine.
 * The checks cover the handlers it answers with, its shared reference count, the browser it holds
 * and the page it writes into a frame after a failed load. Handler calls are made straight from
 * the test's thread; nothing here starts the fake UI thread, and while that is stopped
 * CefCurrentlyOn(TID_UI) is true for any caller.
 */
#include "client/browser_client.h"

#include <gtest/gtest.h>

#include "tests/client/fake_engine.h"

namespace {

using Nembra::BrowserClient;

class TestClient : public BrowserClient {
 public:
  // Static, so that it can still be read once the counted object is gone.
  static int destroyed;
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect&) override { return true; }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {}
  ~TestClient() override { ++destroyed; }
};
int TestClient::destroyed = 0;

TEST(BrowserClient, AnswersAsItsOwnFiveHandlersAndNoOthers) {
  CefRefPtr<TestClient> client = new TestClient;
  EXPECT_EQ(client->GetDisplayHandler().get(), static_cast<CefDisplayHandler*>(client.get()));
  EXPECT_EQ(client->GetLifeSpanHandler().get(), static_cast<CefLifeSpanHandler*>(client.get()));
  EXPECT_EQ(client->GetLoadHandler().get(), static_cast<CefLoadHandler*>(client.get()));
  EXPECT_EQ(client->GetRenderHandler().get(), static_cast<CefRenderHandler*>(client.get()));
  EXPECT_EQ(client->GetRequestHandler().get(), static_cast<CefRequestHandler*>(client.get()));
  // A null handler leaves the event to the engine's default behaviour.
  EXPECT_EQ(client->GetKeyboardHandler().get(), nullptr);
  EXPECT_EQ(client->GetContextMenuHandler().get(), nullptr);
}

TEST(BrowserClient, OneCountSharedByAllInterfacesDeletesTheMostDerivedObject) {
  // Other tests in this program destroy clients as well, so the count starts afresh here.
  TestClient::destroyed = 0;
  // Held by a raw pointer, so the two AddRef calls below are the whole count. It goes 2, then 1
  // after asLoad's Release, which returns false, then 0 after asRender's, which returns true and
  // deletes the object.
  TestClient* client = new TestClient;
  CefLoadHandler* asLoad = client;
  CefRenderHandler* asRender = client;
  asLoad->AddRef();
  asRender->AddRef();
  EXPECT_FALSE(client->HasOneRef());
  EXPECT_FALSE(asLoad->Release());
  EXPECT_TRUE(client->HasOneRef());
  EXPECT_TRUE(asRender->Release());
  EXPECT_EQ(TestClient::destroyed, 1);
}

TEST(BrowserClient, OnAfterCreatedStoresAndAPopupReplacesTheBrowser) {
  int before = FakeBrowser::alive;
  {
    CefRefPtr<TestClient> client = new TestClient;
    EXPECT_EQ(client->currentBrowser().get(), nullptr);
    CefRefPtr<FakeBrowser> first = new FakeBrowser, popup = new FakeBrowser;
    client->OnAfterCreated(first.get());
    EXPECT_EQ(client->currentBrowser().get(), static_cast<CefBrowser*>(first.get()));
    client->OnAfterCreated(popup.get());
    EXPECT_EQ(client->currentBrowser().get(), static_cast<CefBrowser*>(popup.get()));
    // With the test's own reference gone, first survives only if the client still holds it; before
    // + 1 is the popup alone.
    first = nullptr;
    EXPECT_EQ(FakeBrowser::alive, before + 1) << "the replaced browser is let go";
  }
  EXPECT_EQ(FakeBrowser::alive, before) << "the client's destructor releases its browser";
}

TEST(BrowserClient, LoadErrorShowsThePageInTheFailingFrameExceptWhenAborted) {
  CefRefPtr<TestClient> client = new TestClient;
  struct Case {
    cef_errorcode_t code;
    bool shown;
  } cases[] = {{ERR_ABORTED, false}, {ERR_NAME_NOT_RESOLVED, true}, {ERR_CONNECTION_REFUSED, true},
               {ERR_FAILED, true}};
  for (const Case& c : cases) {
    CefRefPtr<FakeFrame> subFrame = new FakeFrame;
    // The browser is null, so the page has to go to the frame passed in.
    client->OnLoadError(nullptr, subFrame.get(), c.code, "ERR_X <&>", "http://127.0.0.1:18099/a?b=\"c\"");
    ASSERT_EQ(subFrame->loads.size(), c.shown ? 1u : 0u) << c.code;
    if (!c.shown) continue;
    EXPECT_EQ(subFrame->loads[0].url, "http://127.0.0.1:18099/a?b=\"c\"") << "shown under the failed URL";
    EXPECT_EQ(subFrame->loads[0].html,
              "<html><body bgcolor=\"white\"><h2>Failed to load URL http://127.0.0.1:18099/a?b=&quot;c&quot; with "
              "error ERR_X &lt;&amp;&gt; (" + std::to_string(c.code) + ").</h2></body></html>");
  }
}

TEST(BrowserClient, LoadErrorTextReachesThePageAsUtf8) {
  CefRefPtr<TestClient> client = new TestClient;
  CefRefPtr<FakeFrame> frame = new FakeFrame;
  // The input is UTF-16. U+00E9 must arrive as the bytes c3 a9, U+20AC as e2 82 ac and U+00FC as
  // c3 bc; ERR_FAILED is the -2 in the text.
  client->OnLoadError(nullptr, frame.get(), ERR_FAILED, u"\u00e9\u20ac", u"http://h/\u00fc");
  ASSERT_EQ(frame->loads.size(), 1u);
  EXPECT_NE(frame->loads[0].html.find("URL http://h/\xc3\xbc with error \xc3\xa9\xe2\x82\xac (-2)."),
            std::string::npos);
}

}  // namespace
