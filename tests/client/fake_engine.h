// Test doubles of the engine: browsers, hosts and frames that record calls, and a UI thread
// that runs posted tasks in order. Linked into unit tests instead of the real engine.
#ifndef NEMBRA_TESTS_CLIENT_FAKE_ENGINE_H_
#define NEMBRA_TESTS_CLIENT_FAKE_ENGINE_H_

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_client.h"
#include "include/cef_v8.h"

class FakeFrame : public CefFrame {
 public:
  struct Load {
    std::string html, url;
  };
  std::vector<Load> loads;  // LoadString calls, in order

  bool IsValid() override { return true; }
  bool IsMain() override { return true; }
  int64 GetIdentifier() override { return 1; }
  CefString GetURL() override { return CefString(); }
  CefRefPtr<CefBrowser> GetBrowser() override { return nullptr; }
  void LoadURL(const CefString&) override {}
  void LoadString(const CefString& html, const CefString& url) override {
    loads.push_back({html.ToString(), url.ToString()});
  }
  void ExecuteJavaScript(const CefString&, const CefString&, int) override {}
  CefRefPtr<CefV8Context> GetV8Context() override { return nullptr; }
  IMPLEMENT_REFCOUNTING(FakeFrame);
};

// Host and browser in one object, every call a no-op; test doubles override what they watch.
class StubBrowser : public CefBrowser, public CefBrowserHost {
 public:
  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  int GetIdentifier() override { return 1; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == this; }
  bool IsPopup() override { return false; }
  bool IsLoading() override { return false; }
  void Reload() override {}
  void StopLoad() override {}
  CefRefPtr<CefFrame> GetMainFrame() override { return nullptr; }
  bool CanGoBack() override { return false; }
  void GoBack() override {}
  bool CanGoForward() override { return false; }
  void GoForward() override {}
  bool SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage>) override { return false; }

  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  CefRefPtr<CefClient> GetClient() override { return nullptr; }
  CefWindowHandle GetWindowHandle() override { return nullptr; }
  void CloseBrowser(bool) override {}
  void WasResized() override {}
  void WasHidden(bool) override {}
  void Invalidate(cef_paint_element_type_t) override {}
  void SendKeyEvent(const CefKeyEvent&) override {}
  void SendMouseClickEvent(const CefMouseEvent&, cef_mouse_button_type_t, bool, int) override {}
  void SendMouseMoveEvent(const CefMouseEvent&, bool) override {}
  void SendMouseWheelEvent(const CefMouseEvent&, int, int) override {}
  void SendFocusEvent(bool) override {}
};

// Counts the host calls the library makes.
class FakeBrowser : public StubBrowser {
 public:
  static std::atomic<int> alive;  // FakeBrowser objects not yet destroyed
  FakeBrowser() { ++alive; }

  std::atomic<int> resized{0}, closed{0};
  std::atomic<bool> lastForce{false};

  void CloseBrowser(bool force) override;
  void WasResized() override { ++resized; }

  // Set by the fake CreateBrowser: CloseBrowser then posts OnBeforeClose and drops the client.
  CefRefPtr<CefClient> client;

 private:
  ~FakeBrowser() override { --alive; }
  IMPLEMENT_REFCOUNTING(FakeBrowser);
};

namespace fake {

// What the fake CreateBrowser does with a request.
enum class Creation { kCreate, kRefuse, kHold };

struct CreateCall {
  CefWindowInfo windowInfo;
  CefBrowserSettings settings;
  std::string url;
};

// Starts and stops the fake UI thread; tasks posted while it is stopped are refused.
void startUiThread();
void stopUiThread();
// Runs fn on the fake UI thread and waits for it.
void runOnUiThread(const std::function<void()>& fn);
// Blocks the UI thread until the returned function is called.
std::function<void()> blockUiThread();

void setCreation(Creation mode);
std::vector<CreateCall> createCalls();
// The browser the fake engine created last, or null.
CefRefPtr<FakeBrowser> lastBrowser();
// Creates the browsers of requests held by Creation::kHold, as the engine would, late.
void releaseHeldCreations();

// Frames that CefKeepPaintedFrame kept and that were not handed back yet. The fake keeps a
// frame whenever it is asked, inside OnPaint or not.
int keptFrames();

}  // namespace fake

#endif  // NEMBRA_TESTS_CLIENT_FAKE_ENGINE_H_
