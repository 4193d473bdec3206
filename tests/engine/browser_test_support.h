// A client that records what its browsers report.
#ifndef NEMBRA_TESTS_ENGINE_BROWSER_TEST_SUPPORT_H_
#define NEMBRA_TESTS_ENGINE_BROWSER_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_client.h"
#include "tests/support/engine_thread.h"

namespace Nembra::test {

// True when the address lies in a shared mapping of this process (not heap, not private).
bool inSharedMapping(const void* address);

struct LoadError {
  int code;
  std::string text;
  std::string url;
};

// Thread: callbacks on the UI thread, queries on the test thread; mutex_ guards every record.
class RecordingClient : public CefClient,
                        public CefLifeSpanHandler,
                        public CefLoadHandler,
                        public CefRenderHandler,
                        public CefDisplayHandler {
 public:
  static std::atomic<int> live;  // clients not yet destroyed

  RecordingClient() { ++live; }
  ~RecordingClient() override { --live; }

  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }

  bool OnBeforePopup(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& target_url, const CefString&,
                     WindowOpenDisposition, bool, const CefPopupFeatures&, CefWindowInfo&, CefRefPtr<CefClient>&,
                     CefBrowserSettings&, bool*) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;
  void OnLoadingStateChange(CefRefPtr<CefBrowser>, bool isLoading, bool, bool) override;
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int httpStatusCode) override;
  void OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, ErrorCode errorCode, const CefString& errorText,
                   const CefString& failedUrl) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) override;
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override;
  void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects, const void* buffer,
               int width, int height) override;

  // Set before the browser is created or while it runs.
  void setViewRect(std::optional<CefRect> rect);    // none: GetViewRect leaves the rect as passed
  void setProbes(std::vector<std::pair<int, int>> points);  // pixels recorded from each frame
  void setCancelPopups(bool cancel);
  void setErrorPage(bool show);  // OnLoadError loads a page titled "error <code>" under the URL
  void setKeepFrames(bool keep);  // lastFrame holds a copy of each frame's pixels

  // Waits (bounded, generous) until the predicate holds over the records.
  bool waitFor(const std::function<bool()>& predicate, int seconds = 25);
  template <typename T>
  T read(const std::function<T()>& reader) {
    std::lock_guard<std::mutex> lock(mutex_);
    return reader();
  }

  // Creates a browser with this client and waits for OnAfterCreated.
  CefRefPtr<CefBrowser> create(const std::string& url, const CefBrowserSettings& settings = CefBrowserSettings());
  // Force-closes the browser and waits for OnBeforeClose.
  bool close(CefRefPtr<CefBrowser> browser);

  // Records; read under the lock (waitFor's predicate and read() hold it).
  std::vector<CefRefPtr<CefBrowser>> browsers;  // created and not yet closed
  std::vector<int> closed;                      // identifiers, in OnBeforeClose order
  int frames = 0;
  int framesAfterClose = 0;
  int frameWidth = 0, frameHeight = 0;
  int framesOfPopups = 0;
  bool lastFrameShared = false;
  std::vector<CefRect> lastDirty;
  std::vector<uint32_t> probed;  // 0xAARRGGBB at each probe point of the last frame
  std::vector<uint8_t> lastFrame;  // BGRA rows, when kept
  std::vector<LoadError> loadErrors;
  std::vector<bool> loadingStates;
  std::vector<int> loadEnds;
  std::vector<std::string> titles;
  std::vector<std::string> popupTargets;
  std::mutex mutex_;
  std::condition_variable changed_;

 private:
  std::optional<CefRect> viewRect_;
  std::vector<std::pair<int, int>> probes_;
  bool cancelPopups_ = false;
  bool errorPage_ = false;
  bool keepFrames_ = false;
  bool sharedChecked_ = false;

  IMPLEMENT_REFCOUNTING(RecordingClient);
};

}  // namespace Nembra::test

#endif  // NEMBRA_TESTS_ENGINE_BROWSER_TEST_SUPPORT_H_
