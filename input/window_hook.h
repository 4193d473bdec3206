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

// References: the tab's windowHook, each posted task, and HookWindowProc while it dispatches;
// the registry's pointer is not one. The hook holds its tab until it is destroyed.
// One hook per window: a second hook for a window that has one is refused (it installs
// nothing and forwards nothing), so every message reaches the Java window's procedure once
// and no hook ever takes HookWindowProc as its previous procedure.
class WindowHook : public WindowSubclass, public virtual CefBaseRefCounted {
 public:
  // UI thread; window is not 0. The creator's CefRefPtr takes the first reference.
  WindowHook(HWND window, CefRefPtr<BrowserClient> tab);

  // The window's thread.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Tasks, UI thread. time and keys are GetMessageTime and GetKeyState of the message, read
  // when it arrived.
  void ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam, LONG time, KeyState keys);
  void ForwardKey(UINT message, WPARAM wParam, LPARAM lParam, KeyState keys);
  void ForwardFocus(bool gained);
  void CloseForDestroyedWindow();

  // False when this hook was refused because the window has a hook already.
  bool isInstalled() const { return installed; }

  // CEF's count, with one addition: HookWindowProc takes its reference only while the count
  // is above 0, so a hook already being destroyed is never found.
  void AddRef() const override { count.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const override;
  bool HasOneRef() const override { return count.load(std::memory_order_acquire) == 1; }
  bool AddRefIfAlive() const;

 protected:
  ~WindowHook() override;

 private:
  void forwardPress(CefRefPtr<CefBrowserHost> host, UINT message, const CefMouseEvent& event, LONG time);
  void forwardWheel(CefRefPtr<CefBrowserHost> host, const CefMouseEvent& event, WPARAM wParam, const KeyState& keys);

  // Set at construction, released when the hook is destroyed; only currentBrowser() and the
  // count are used.
  CefRefPtr<BrowserClient> tab;
  // UI thread only (the tasks), so no lock.
  bool mouseTracking = false;
  ClickSequence clicks;

  bool installed = false;  // set by the constructor only
  mutable std::atomic<int32_t> count{0};

  DISALLOW_COPY_AND_ASSIGN(WindowHook);
};

#endif  // NEMBRA_INPUT_WINDOW_HOOK_H_
