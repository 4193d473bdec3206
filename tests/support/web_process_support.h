// What the tests with real web processes share: waits, a plain counting tab, the engine's web
// processes among this process's children, the reporting script of the pages under test, and
// the runtime that starts them.
#ifndef NEMBRA_TESTS_SUPPORT_WEB_PROCESS_SUPPORT_H_
#define NEMBRA_TESTS_SUPPORT_WEB_PROCESS_SUPPORT_H_

#include <gtest/gtest.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "client/browser_client.h"
#include "include/cef_browser.h"
#include "tests/support/http_server.h"
#include "tests/support/web_processes.h"

template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 30000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Counts the frames a tab gets; otherwise a plain client. Frames come on the UI thread.
class TestTab : public Nembra::BrowserClient {
 public:
  std::atomic<int> paints{0};

  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override;
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override;
};

// A tab on the URL whose browser exists (null when it never came).
template <typename Tab = TestTab>
CefRefPtr<Tab> openTestTab(const std::string& url) {
  CefRefPtr<Tab> tab(new Tab);
  CefWindowInfo info;
  info.SetAsWindowless(nullptr);
  if (!CefBrowserHost::CreateBrowser(info, tab.get(), url, CefBrowserSettings(), nullptr)) return nullptr;
  if (!eventually([&] { return tab->currentBrowser() != nullptr; })) return nullptr;
  return tab;
}
void loadUrl(CefRefPtr<Nembra::BrowserClient> tab, const std::string& url);

// Waits until one of the processes live before has ended and reports which ones did; WebKit may
// have started a process before its tab (a prewarmed one), so the ended one is found, not named.
std::set<pid_t> endedOf(const std::set<pid_t>& live);

// The script every page under test shares: report(m) requests /report?m from the server, with
// every character outside [A-Za-z0-9] as '_'; attempt(f) gives f's result or "throws <message>".
std::string reporter(const Nembra::test::HttpServer& server);

// The one runtime of a test program, started before its first test as the library's first user
// starts it. A program that needs nothing before the runtime links web_process_runtime.cc.
class WebProcessRuntime : public ::testing::Environment {
 public:
  void SetUp() override;
};

#endif  // NEMBRA_TESTS_SUPPORT_WEB_PROCESS_SUPPORT_H_
