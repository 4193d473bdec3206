/*
 * Records what CEF reports about windowless browsers, so that a test can drive them and check the
 * outcome. Callbacks take mutex_, store what they were told and wake changed_. waitFor sleeps on
 * that condition until a predicate over the records holds, and create and close are built on it.
 * The setters change, under the same mutex, how later callbacks answer and what they keep.
 */
#include "browser_test_support.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <future>

#include "include/wrapper/cef_closure_task.h"

namespace Nembra::test {

std::atomic<int> RecordingClient::live{0};

bool inSharedMapping(const void* address) {
  const auto target = reinterpret_cast<uintptr_t>(address);
  FILE* maps = fopen("/proc/self/maps", "r");
  if (!maps) return false;
  char line[512];
  bool shared = false;
  // A line longer than the buffer arrives in pieces. The address range and permissions stand at
  // its start, so the first piece is enough.
  while (fgets(line, sizeof line, maps)) {
    uintptr_t start, end;
    char perms[8] = {};
    if (sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %7s", &start, &end, perms) != 3) continue;
    if (target >= start && target < end) {
      // Permissions read like "rw-s" or "rw-p", and the fourth character tells shared from
      // private.
      shared = perms[3] == 's';
      break;
    }
  }
  fclose(maps);
  return shared;
}

// Returning true makes CEF cancel the popup. The target is recorded either way.
bool RecordingClient::OnBeforePopup(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& target_url,
                                    const CefString&, WindowOpenDisposition, bool, const CefPopupFeatures&,
                                    CefWindowInfo&, CefRefPtr<CefClient>&, CefBrowserSettings&, bool*) {
  std::lock_guard<std::mutex> lock(mutex_);
  popupTargets.push_back(target_url.ToString());
  changed_.notify_all();
  return cancelPopups_;
}

void RecordingClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  std::lock_guard<std::mutex> lock(mutex_);
  browsers.push_back(browser);
  changed_.notify_all();
}

void RecordingClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The identifier is added and the browser removed under one lock, so a waiter never sees one
  // without the other.
  closed.push_back(browser->GetIdentifier());
  // Let go of the browser here, as the library's clients do, so that the cycle breaks.
  for (auto it = browsers.begin(); it != browsers.end(); ++it) {
    if ((*it)->IsSame(browser)) {
      browsers.erase(it);
      break;
    }
  }
  changed_.notify_all();
}

void RecordingClient::OnLoadingStateChange(CefRefPtr<CefBrowser>, bool isLoading, bool, bool) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadingStates.push_back(isLoading);
  changed_.notify_all();
}

void RecordingClient::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int httpStatusCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadEnds.push_back(httpStatusCode);
  changed_.notify_all();
}

void RecordingClient::OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                                  const CefString& errorText, const CefString& failedUrl) {
  bool showPage;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    loadErrors.push_back({errorCode, errorText.ToString(), failedUrl.ToString()});
    // Decided under the lock but acted on after it: LoadString may lead to further callbacks, and
    // mutex_ is not recursive. An aborted load gets no error page.
    showPage = errorPage_ && errorCode != ERR_ABORTED;
    changed_.notify_all();
  }
  if (showPage)
    frame->LoadString("<html><head><title>error " + std::to_string(errorCode) + "</title></head></html>", failedUrl);
}

void RecordingClient::OnTitleChange(CefRefPtr<CefBrowser>, const CefString& title) {
  std::lock_guard<std::mutex> lock(mutex_);
  titles.push_back(title.ToString());
  changed_.notify_all();
}

bool RecordingClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (viewRect_) rect = *viewRect_;
  return true;
}

void RecordingClient::OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
                              const void* buffer, int width, int height) {
  // Looked up before locking, so that reading /proc does not hold up the test thread.
  const bool shared = inSharedMapping(buffer);
  std::lock_guard<std::mutex> lock(mutex_);
  bool open = false;
  // OnBeforeClose takes a browser out of the list, so a later frame finds no match and counts as
  // framesAfterClose.
  for (auto& known : browsers) open = open || known->IsSame(browser);
  if (browser->IsPopup()) {
    ++framesOfPopups;
  } else if (!open) {
    ++framesAfterClose;
  } else {
    ++frames;
    frameWidth = width;
    frameHeight = height;
    lastFrameShared = shared && type == PET_VIEW;
    lastDirty = dirtyRects;
    probed.clear();
    const auto* pixels = static_cast<const uint32_t*>(buffer);
    // Point (3, 2) in a frame 640 wide reads index 2 * 640 + 3 = 1283. A point beyond the right or
    // bottom edge yields 0, which keeps probed in step with probes_.
    for (auto [x, y] : probes_) probed.push_back(x < width && y < height ? pixels[y * width + x] : 0);
    if (keepFrames_) {
      const auto* bytes = static_cast<const uint8_t*>(buffer);
      lastFrame.assign(bytes, bytes + size_t(width) * height * 4);
    }
  }
  changed_.notify_all();
}

void RecordingClient::setViewRect(std::optional<CefRect> rect) {
  std::lock_guard<std::mutex> lock(mutex_);
  viewRect_ = rect;
}

void RecordingClient::setProbes(std::vector<std::pair<int, int>> points) {
  std::lock_guard<std::mutex> lock(mutex_);
  probes_ = std::move(points);
}

void RecordingClient::setCancelPopups(bool cancel) {
  std::lock_guard<std::mutex> lock(mutex_);
  cancelPopups_ = cancel;
}

void RecordingClient::setErrorPage(bool show) {
  std::lock_guard<std::mutex> lock(mutex_);
  errorPage_ = show;
}

void RecordingClient::setKeepFrames(bool keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  keepFrames_ = keep;
}

// The predicate runs with mutex_ held, so it must not call read() or a setter. It is tested before
// the first sleep, so records made earlier count; a timeout returns its final result.
bool RecordingClient::waitFor(const std::function<bool()>& predicate, int seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(seconds), predicate);
}

CefRefPtr<CefBrowser> RecordingClient::create(const std::string& url, const CefBrowserSettings& settings) {
  // Counted before the request, since OnAfterCreated may run before the wait begins. Call this off
  // the UI thread, which must stay free to deliver that callback.
  size_t before = read<size_t>([&] { return browsers.size(); });
  CefWindowInfo windowInfo;
  windowInfo.SetAsWindowless(nullptr);
  if (!CefBrowserHost::CreateBrowser(windowInfo, this, url, settings, nullptr)) return nullptr;
  if (!waitFor([&] { return browsers.size() > before; })) return nullptr;
  return read<CefRefPtr<CefBrowser>>([&] { return browsers.back(); });
}

bool RecordingClient::close(CefRefPtr<CefBrowser> browser) {
  // Taken before closing, because closed holds identifiers and not browsers.
  const int id = browser->GetIdentifier();
  browser->GetHost()->CloseBrowser(true);
  bool done = waitFor([&] {
    for (int gone : closed)
      if (gone == id) return true;
    return false;
  });
  // The engine lets go of the view and the client right after OnBeforeClose, in the same task.
  runOnUi([] {});
  return done;
}

}  // namespace Nembra::test
