// The render-side CefBrowser and CefFrame: a WebKitWebPage and one of its WebKitFrames.
// Render thread only. Each holds a GObject reference to what it wraps, so it stays safe to
// call after the page has gone (WebKit then answers with empty values).
#ifndef NEMBRA_ENGINE_WEBPROCESS_RENDER_BROWSER_H_
#define NEMBRA_ENGINE_WEBPROCESS_RENDER_BROWSER_H_

#include "include/cef_browser.h"
#include "include/cef_frame.h"

typedef struct _WebKitWebPage WebKitWebPage;
typedef struct _WebKitFrame WebKitFrame;

namespace Nembra::engine {

class RenderBrowser : public CefBrowser {
 public:
  explicit RenderBrowser(WebKitWebPage* page);
  ~RenderBrowser() override;

  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  int GetIdentifier() override;
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  // The web process cannot tell a popup from its opener's page.
  bool IsPopup() override { return false; }
  // Loading, reloading and stopping are the UI process's: they take no effect here.
  bool IsLoading() override { return false; }
  void Reload() override {}
  void StopLoad() override {}
  CefRefPtr<CefFrame> GetMainFrame() override;
  // History is the UI process's.
  bool CanGoBack() override { return false; }
  void GoBack() override {}
  bool CanGoForward() override { return false; }
  void GoForward() override {}
  // To the page's view in the UI process only.
  bool SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) override;

  WebKitWebPage* page() const { return page_; }

 private:
  WebKitWebPage* const page_;
  IMPLEMENT_REFCOUNTING(RenderBrowser);
};

class RenderFrame : public CefFrame {
 public:
  RenderFrame(WebKitWebPage* page, WebKitFrame* frame);
  ~RenderFrame() override;

  bool IsValid() override { return true; }
  bool IsMain() override;
  int64 GetIdentifier() override;
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override;
  void LoadURL(const CefString& url) override;
  // The engine shows alternate HTML from the UI process only.
  void LoadString(const CefString&, const CefString&) override {}
  void ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) override;
  CefRefPtr<CefV8Context> GetV8Context() override;

 private:
  WebKitWebPage* const page_;
  WebKitFrame* const frame_;
  IMPLEMENT_REFCOUNTING(RenderFrame);
};

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_RENDER_BROWSER_H_
