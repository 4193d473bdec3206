// Cost of HookWindowProc per message for the window's messages that it only hands on, against
// calling the window's own procedure directly. Needs a display. Prints figures; asserts nothing.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "client/browser_client.h"
#include "input/window_hook.h"

namespace {

using Nembra::BrowserClient;
using Nembra::HookWindowProc;
using Nembra::WindowHook;

// A tab without a browser: the hook then hands every message on and posts nothing.
class IdleClient : public BrowserClient {
 public:
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, 1, 1);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {}
};

constexpr int kCalls = 2'000'000;
constexpr int kRounds = 7;
constexpr UINT kWmSize = 0x0005;  // outside the hook's table

// Median over the rounds of the nanoseconds per call.
template <class Call>
double nsPerCall(Call call) {
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) call(static_cast<LPARAM>(i));
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    rounds.push_back(took.count() / kCalls);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "hook_cost_bench: no display\n");
    return 1;
  }
  const Window xWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
  XSync(display, False);
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(xWindow));
  const WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));

  const double direct = nsPerCall([&](LPARAM l) { CallWindowProcW(own, window, kWmSize, 0, l); });
  CefRefPtr<BrowserClient> tab = new IdleClient;
  CefRefPtr<WindowHook> hook = new WindowHook(window, tab);
  const double outside = nsPerCall([&](LPARAM l) { HookWindowProc(window, kWmSize, 0, l); });
  const double inTableNoBrowser = nsPerCall([&](LPARAM l) { HookWindowProc(window, WM_MOUSEMOVE, 0, l); });
  hook = nullptr;

  std::printf("window's own procedure, called directly:       %7.1f ns/message\n", direct);
  std::printf("HookWindowProc, message outside the table:      %7.1f ns/message (+%.1f ns)\n", outside,
              outside - direct);
  std::printf("HookWindowProc, WM_MOUSEMOVE before a browser:  %7.1f ns/message (+%.1f ns)\n", inTableNoBrowser,
              inTableNoBrowser - direct);
  XDestroyWindow(display, xWindow);
  XCloseDisplay(display);
  return 0;
}
