// A tab's hook on the Java window: sees every message of the window on the window's thread,
// posts the input ones to the UI thread as CEF input events for the tab's browser, and hands
// every message on to the window's previous procedure.
#ifndef NEMBRA_INPUT_WINDOW_HOOK_H_
#define NEMBRA_INPUT_WINDOW_HOOK_H_

#include <atomic>

#include "client/browser_client.h"
#include "include/cef_base.h"
#include "input/click_sequence.h"
#include "input/event_flags.h"
#include "input/window_message_handler.h"

namespace Nembra {

// References: the tab's windowHook, each posted task, and HookWindowProc while it dispatches;
// the registry's pointer is not one. The hook holds its tab until it is destroyed.
// Several tabs on one window: every tab has its hook, and the registry names the one that gets
// the window's input. The first hook installs HookWindowProc, later ones take the procedure it
// read, and the last to go gives it back, so every message reaches the Java window's procedure
// once and no hook ever takes HookWindowProc as its previous procedure.
// Made and destroyed on the UI thread: a last reference dropped on the window's thread is handed
// to the UI thread, so that a hook being made never meets one giving the window back.
class WindowHook : public WindowSubclass, public virtual CefBaseRefCounted {
 public:
  // UI thread; window is not 0. The creator's CefRefPtr takes the first reference.
  WindowHook(HWND window, CefRefPtr<BrowserClient> tab);

  // The window's thread.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Tasks, UI thread. time and keys are GetMessageTime and GetKeyState of the message, read
  // when it arrived.
  void forwardMouse(UINT message, WPARAM wParam, LPARAM lParam, LONG time, KeyState keys);
  void forwardKey(UINT message, WPARAM wParam, LPARAM lParam, KeyState keys);
  void forwardFocus(bool gained);
  void closeForDestroyedWindow();

  // Any thread: makes the hook of this tab the one that gets its window's input. False when the
  // tab has no hook (no window, or closed).
  static bool takeInputFor(const BrowserClient* tab);

  // CEF's count, with one addition: HookWindowProc takes its reference only while the count
  // is above 0, so a hook already being destroyed is never found.
  void AddRef() const override { count.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const override;
  bool HasOneRef() const override { return count.load(std::memory_order_acquire) == 1; }
  bool addRefIfAlive() const;
  // The window's thread: Release, except that a last reference goes on the UI thread.
  void releaseOffUiThread();

 protected:
  ~WindowHook() override;

 private:
  void forwardPress(CefRefPtr<CefBrowserHost> host, UINT message, const CefMouseEvent& event, LONG time);
  void forward(UINT message, WPARAM wParam, LPARAM lParam);
  void closeEveryTab();
  void forwardWheel(CefRefPtr<CefBrowserHost> host, const CefMouseEvent& event, WPARAM wParam, const KeyState& keys);

  // Set at construction, released when the hook is destroyed; only currentBrowser() and the
  // count are used.
  CefRefPtr<BrowserClient> tab;
  // UI thread only (the tasks), so no lock.
  bool mouseTracking = false;
  ClickSequence clicks;

  mutable std::atomic<int32_t> count{0};

  DISALLOW_COPY_AND_ASSIGN(WindowHook);
};

}  // namespace Nembra

#endif  // NEMBRA_INPUT_WINDOW_HOOK_H_
