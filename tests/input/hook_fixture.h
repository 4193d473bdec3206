// A hooked window for the hook's tests: a Java window procedure that logs what reaches it, a
// tab whose browser's host logs the CEF input calls, and the fake UI thread.
#ifndef NEMBRA_TESTS_INPUT_HOOK_FIXTURE_H_
#define NEMBRA_TESTS_INPUT_HOOK_FIXTURE_H_

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "client/browser_client.h"
#include "input/window_hook.h"
#include "tests/client/fake_engine.h"
#include "tests/input/fake_win32.h"

// Logs each host call as one line, e.g. "click L down 2 (10,20) f=0x10".
class RecordingBrowser : public StubBrowser {
 public:
  std::vector<std::string> calls();

  void CloseBrowser(bool force) override;
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, cef_mouse_button_type_t type, bool mouseUp,
                           int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;

 private:
  void log(std::string line);
  std::mutex mutex;
  std::vector<std::string> lines;  // guarded by mutex
  IMPLEMENT_REFCOUNTING(RecordingBrowser);
};

class TestTab : public Nembra::BrowserClient {
 public:
  static std::atomic<int> alive;
  TestTab() { ++alive; }
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, 100, 100);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {}

 protected:
  ~TestTab() override { --alive; }
};

struct JavaMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const JavaMessage& o) const {
    return window == o.window && message == o.message && wParam == o.wParam && lParam == o.lParam;
  }
};

class HookTest : public ::testing::Test {
 protected:
  static constexpr int kOriginX = 100, kOriginY = 200;

  void SetUp() override;
  void TearDown() override;

  // UI thread work, as the tab's creation task and OnAfterCreated do it.
  CefRefPtr<Nembra::WindowHook> createHook(HWND window, CefRefPtr<Nembra::BrowserClient> tab);
  CefRefPtr<RecordingBrowser> giveBrowser(CefRefPtr<Nembra::BrowserClient> tab);
  // Sends the message to the window and waits until its tasks have run.
  LRESULT send(UINT message, WPARAM wParam, LPARAM lParam);
  void drainUiThread();
  std::vector<JavaMessage> javaMessages();

  const HWND window = reinterpret_cast<HWND>(uintptr_t{0x4000001});
  CefRefPtr<TestTab> tab;
  CefRefPtr<Nembra::WindowHook> hook;
  CefRefPtr<RecordingBrowser> browser;
};

LRESULT CALLBACK JavaWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LPARAM Point(int x, int y);

#endif  // NEMBRA_TESTS_INPUT_HOOK_FIXTURE_H_
