/*
 * Gives tests a tab that counts its paints, a poll for ended web processes, a reporting script and
 * the runtime's start.
 */
#include "tests/support/web_process_support.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "runtime/child_process.h"
#include "runtime/runtime_thread.h"

bool TestTab::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  rect = CefRect(0, 0, 320, 240);
  return true;
}

void TestTab::OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) { ++paints; }

void loadUrl(CefRefPtr<Nembra::BrowserClient> tab, const std::string& url) { tab->currentBrowser()->GetMainFrame()->LoadURL(url); }

std::set<pid_t> endedOf(const std::set<pid_t>& live) {
  std::set<pid_t> ended;
  // A timeout, 30 s by default, shows as an empty set.
  eventually([&] {
    std::set<pid_t> now = Nembra::test::webProcesses();
    for (pid_t pid : live)
      if (!now.count(pid)) ended.insert(pid);
    return !ended.empty();
  });
  return ended;
}

std::string reporter(const Nembra::test::HttpServer& server) {
  // The server sends no CORS headers; no-cors keeps fetch from rejecting for that on a page of
  // another origin.
  return "<script>function report(m) { return fetch('" + server.url("/report?") +
         "' + m.replace(/[^A-Za-z0-9]/g, '_'), {mode: 'no-cors'}); }\n"
         "function attempt(f) { try { return String(f()); } catch (e) { return 'throws ' + e.message; } }</script>";
}

void WebProcessRuntime::SetUp() {
  // A failed assertion returns here, before the engine is initialised.
  ASSERT_EQ(manageChildProcess(), -1);
  initializeCEF();
}
