// Input that the application sends a tab itself, in page coordinates: for a page drawn anywhere
// but 1:1 over the window (on a quad in a 3D scene, in a panel), or a tab with no window.
// Values are Java's (InputEvent's extended modifiers, MouseEvent's buttons, KeyEvent's codes and
// locations) and are translated as the window hook translates its messages: the same click
// counting, the same event flags.
// Threads: every call may come on any thread; each posts one task to the UI thread, in call
// order (the engine then queues pointer and key events apart), and only the tasks touch the
// click state.
#ifndef NEMBRA_INPUT_PAGE_INPUT_H_
#define NEMBRA_INPUT_PAGE_INPUT_H_

#include <functional>
#include <string>

#include "client/browser_client.h"
#include "include/cef_browser.h"
#include "input/click_sequence.h"

namespace Nembra {

class PageInput {
 public:
  // Lives inside the tab: each task holds a counted reference to the tab, and with it this.
  explicit PageInput(BrowserClient& tab) : tab(tab) {}
  PageInput(const PageInput&) = delete;
  PageInput& operator=(const PageInput&) = delete;

  void move(int x, int y, int modifiers);
  // Buttons other than 1 to 3 are ignored.
  void button(int x, int y, int javaButton, bool pressed, int modifiers);
  void leave();
  // 120 per notch; positive deltas scroll up and left, as the window's wheel messages do.
  void wheel(int x, int y, int deltaX, int deltaY, int modifiers);
  // Keys that type text are pressed by type(): their key-down alone sends nothing unless Ctrl
  // or Alt makes them a shortcut. Keys Windows has no virtual key for are ignored.
  void key(int javaKeyCode, int location, bool pressed, int modifiers);
  // Each character is pressed and released once; a surrogate pair is one character, a lone
  // surrogate is dropped, and control characters are keys (send them with key()).
  void type(const std::u16string& text);
  void focus(bool gained);

 private:
  // Runs send on the UI thread with the tab's host, when the tab has a browser by then.
  void post(std::function<void(CefBrowserHost&)> send);
  // UI thread.
  void sendButton(CefBrowserHost& host, const CefMouseEvent& event, cef_mouse_button_type_t button,
                  bool pressed, double time);
  static void sendCharacter(CefBrowserHost& host, const std::u16string& units);

  BrowserClient& tab;
  ClickSequence clicks;  // UI thread only (the tasks)
};

}  // namespace Nembra

#endif  // NEMBRA_INPUT_PAGE_INPUT_H_
