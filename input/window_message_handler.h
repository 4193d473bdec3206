// The layers under a tab's window hook: a handler registered under one window, and a handler
// whose window runs HookWindowProc in place of its previous procedure.
#ifndef NEMBRA_INPUT_WINDOW_MESSAGE_HANDLER_H_
#define NEMBRA_INPUT_WINDOW_MESSAGE_HANDLER_H_

#include "windows.h"

namespace Nembra {

class WindowMessageHandler {
 public:
  virtual ~WindowMessageHandler() = default;
  // The window's thread, for every message of the window.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  const HWND window;  // set once by the constructor

 protected:
  explicit WindowMessageHandler(HWND window) : window(window) {}
};

class WindowSubclass : public WindowMessageHandler {
 public:
  // The procedure the window ran before HookWindowProc.
  WNDPROC windowProc() const { return previousProc; }

 protected:
  explicit WindowSubclass(HWND window) : WindowMessageHandler(window) {}

  // Reads previousProc, then makes the window run HookWindowProc. Call once the handler is
  // complete and registered: messages may arrive from the moment it returns.
  void install();
  // Gives the window the procedure read by install(), whatever it runs now.
  void restore();

  // Written by install(), or by the registry for a window hooked already, before the window can
  // call in; read on the window's thread after.
  WNDPROC previousProc = nullptr;
};

// The procedure installed on hooked windows.
LRESULT CALLBACK HookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Nembra

#endif  // NEMBRA_INPUT_WINDOW_MESSAGE_HANDLER_H_
