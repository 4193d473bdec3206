// A browser's main frame, the only frame the browser process reaches. A light handle: each
// GetMainFrame makes one, holding its browser.
#ifndef NEMBRA_ENGINE_WPE_BROWSER_MAIN_FRAME_H_
#define NEMBRA_ENGINE_WPE_BROWSER_MAIN_FRAME_H_

#include "include/cef_frame.h"
#include "include/cef_v8.h"
#include "wpe/browser_host.h"

namespace Nembra::engine {

// Any thread, like the browser methods it calls.
class BrowserMainFrame : public CefFrame {
 public:
  explicit BrowserMainFrame(CefRefPtr<BrowserHost> browser) : browser_(std::move(browser)) {}

  bool IsValid() override { return browser_->isOpen(); }
  bool IsMain() override { return true; }
  int64 GetIdentifier() override { return browser_->GetIdentifier(); }
  CefString GetURL() override { return browser_->url(); }
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  void LoadURL(const CefString& url) override { browser_->loadURL(url.ToString()); }
  void LoadString(const CefString& string_val, const CefString& url) override {
    browser_->loadString(string_val.ToString(), url.ToString());
  }
  void ExecuteJavaScript(const CefString& code, const CefString&, int) override {
    browser_->executeJavaScript(code.ToString());
  }
  CefRefPtr<CefV8Context> GetV8Context() override { return nullptr; }

 private:
  const CefRefPtr<BrowserHost> browser_;

  IMPLEMENT_REFCOUNTING(BrowserMainFrame);
};

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_BROWSER_MAIN_FRAME_H_
