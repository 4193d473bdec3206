// Latency from an XTest event injected into a hooked X window to the page's DOM event: the page
// stamps each keydown, mousedown and move with the left button held with Date.now() and shows it
// in its title (the page behaviours of the web process run on every one of them); the time of the
// injection is taken just before the XTest call. Date.now() counts whole milliseconds, so the
// title's arrival back in the UI process is given as well: an upper bound on the same clock.
// Needs a display. Prints figures (median and 99th percentile, in ms); asserts nothing.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "client/browser_client.h"
#include "include/wrapper/cef_closure_task.h"
#include "input/window_hook.h"
#include "runtime/runtime_thread.h"

namespace {

using Nembra::BrowserClient;
using Nembra::WindowHook;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kEvents = 200;

const char kPage[] =
    "data:text/html,<body style='margin:0'><script>var n=0;function stamp(e){"
    "document.title=e.type%2B' '%2B(%2B%2Bn)%2B' '%2BDate.now()}"
    "addEventListener('keydown',stamp,true);addEventListener('mousedown',stamp,true);"
    "addEventListener('mousemove',e=>{if(e.buttons==1)stamp(e)},true);"
    "document.title='ready'</script></body>";

double wallMs() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Frames are taken at once (nobody draws them); the titles are the page's reports, in order.
class StampClient : public BrowserClient {
 public:
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect = CefRect(0, 0, kWidth, kHeight);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void*, int, int) override {}
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& title) override {
    std::lock_guard<std::mutex> lock(mutex);
    titles.push_back({title.ToString(), wallMs()});
    arrived.notify_all();
  }
  struct Title {
    std::string text;
    double arrivedMs;
  };
  // Any thread: the next title, or an empty one after 5 s without one.
  Title next() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!arrived.wait_for(lock, std::chrono::seconds(5), [this] { return !titles.empty(); })) return {"", 0};
    Title title = titles.front();
    titles.pop_front();
    return title;
  }

 private:
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Title> titles;  // guarded by mutex
};

// The page's stamp in a title "<type> <n> <ms>", or a negative value.
double stampOf(const std::string& title) {
  const size_t last = title.rfind(' ');
  return last == std::string::npos ? -1 : std::atof(title.c_str() + last + 1);
}

void report(const char* what, std::vector<double> latencies, int lost) {
  if (latencies.empty()) {
    std::printf("%-48s no events reached the page\n", what);
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, size_t(q * latencies.size()))]; };
  std::printf("%-48s median %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%zu events, %d lost)\n", what, at(0.5), at(0.99),
              latencies.back(), latencies.size(), lost);
}

template <class Inject>
void measure(const std::string& what, StampClient& client, Inject inject) {
  std::vector<double> toEvent, toTitle;
  int lost = 0;
  for (int i = 0; i < kEvents; ++i) {
    const double sent = inject(i);
    const StampClient::Title title = client.next();
    const double stamp = stampOf(title.text);
    if (stamp < 0) {
      ++lost;
    } else {
      toEvent.push_back(stamp - sent);
      toTitle.push_back(title.arrivedMs - sent);
    }
    usleep(15000);
  }
  report((what + ", page's clock:").c_str(), toEvent, lost);
  report((what + ", title back:").c_str(), toTitle, lost);
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "input_latency_bench: no display\n");
    return 1;
  }
  const Window xWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, 0, 0);
  XMapWindow(display, xWindow);
  XSync(display, False);
  usleep(200000);
  XSetInputFocus(display, xWindow, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(xWindow));

  initializeCEF();
  CefRefPtr<StampClient> client = new StampClient;
  CefRefPtr<WindowHook> hook;
  CefPostTask(TID_UI, base::Closure([&] {
    hook = new WindowHook(window, client.get());
    CefWindowInfo info;
    info.SetAsWindowless(window);
    CefBrowserHost::CreateBrowser(info, client.get(), kPage, CefBrowserSettings(), nullptr);
  }));
  while (client->next().text != "ready") {
  }

  const KeyCode key = XKeysymToKeycode(display, XK_a);
  measure("key press -> keydown", *client, [&](int) {
    const double sent = wallMs();
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    XFlush(display);
    return sent;
  });
  measure("button press -> mousedown", *client, [&](int i) {
    // A new point each time, so that no press continues a click sequence.
    XTestFakeMotionEvent(display, DefaultScreen(display), 100 + (i % 2) * 20, 100, 0);
    XSync(display, False);
    usleep(5000);
    const double sent = wallMs();
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    return sent;
  });
  // A drag: the button stays down while every injection moves the pointer to a new point.
  XTestFakeMotionEvent(display, DefaultScreen(display), 100, 300, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XSync(display, False);
  client->next();  // its mousedown
  measure("move during a drag -> mousemove", *client, [&](int i) {
    const double sent = wallMs();
    XTestFakeMotionEvent(display, DefaultScreen(display), 100 + i % 200, 300 + (i / 200) % 2, 0);
    XFlush(display);
    return sent;
  });
  XTestFakeButtonEvent(display, 1, False, 0);
  XSync(display, False);
  std::fflush(stdout);
  // The engine's threads are still running: leave without tearing anything down.
  _exit(0);
}
