#include "input/page_input.h"

#include <chrono>

#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "input/java_input.h"

namespace Nembra {

namespace {

// Read on the calling thread: the click counting measures when the application saw the event,
// not when its task runs behind other work on the UI thread.
double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

CefMouseEvent MouseEvent(int x, int y, int modifiers) {
  CefMouseEvent event;
  event.x = x;
  event.y = y;
  event.modifiers = mouseEventFlags(java_input::mouseKeys(modifiers), java_input::heldKeys(modifiers));
  return event;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void PageInput::post(std::function<void(CefBrowserHost&)> send) {
  CefRefPtr<BrowserClient> owner(&tab);
  CefPostTask(TID_UI, base::Closure([owner, send = std::move(send)] {
    CEF_REQUIRE_UI_THREAD();
    CefRefPtr<CefBrowser> browser = owner->currentBrowser();
    CefRefPtr<CefBrowserHost> host = browser ? browser->GetHost() : nullptr;
    if (host) send(*host);
  }));
}

void PageInput::move(int x, int y, int modifiers) {
  const double time = nowMs();
  post([this, event = MouseEvent(x, y, modifiers), time](CefBrowserHost& host) {
    clicks.pointerMoved(event.x, event.y, time);
    host.SendMouseMoveEvent(event, false);
  });
}

void PageInput::button(int x, int y, int javaButton, bool pressed, int modifiers) {
  cef_mouse_button_type_t button;
  if (!java_input::mouseButton(javaButton, &button)) return;
  const double time = nowMs();
  post([this, event = MouseEvent(x, y, modifiers), button, pressed, time](CefBrowserHost& host) {
    sendButton(host, event, button, pressed, time);
  });
}

void PageInput::sendButton(CefBrowserHost& host, const CefMouseEvent& event, cef_mouse_button_type_t button,
                           bool pressed, double time) {
  const int count = pressed ? clicks.press(button, event.x, event.y, time) : clicks.count();
  host.SendMouseClickEvent(event, button, !pressed, count);
}

// Tested at (0, 0), as the window's leave message is.
void PageInput::leave() {
  const double time = nowMs();
  post([this, time](CefBrowserHost& host) {
    clicks.pointerMoved(0, 0, time);
    host.SendMouseMoveEvent(MouseEvent(0, 0, 0), true);
  });
}

void PageInput::wheel(int x, int y, int deltaX, int deltaY, int modifiers) {
  post([event = MouseEvent(x, y, modifiers), deltaX, deltaY](CefBrowserHost& host) {
    host.SendMouseWheelEvent(event, deltaX, deltaY);
  });
}

void PageInput::key(int javaKeyCode, int location, bool pressed, int modifiers) {
  const java_input::WindowsKey windowsKey = java_input::keyOf(javaKeyCode, location);
  if (!windowsKey.virtualKey) return;
  const KeyState keys = java_input::heldKeys(modifiers, windowsKey.virtualKey, location);
  CefKeyEvent event;
  event.type = pressed ? KEYEVENT_RAWKEYDOWN : KEYEVENT_KEYUP;
  event.modifiers = keyEventFlags(windowsKey.virtualKey, windowsKey.lParam, keys);
  event.windows_key_code = windowsKey.virtualKey;
  // A release's lParam has the previous-state and transition bits set.
  event.native_key_code = static_cast<int>(static_cast<uint32_t>(windowsKey.lParam) | (pressed ? 0u : 0xC0000000u));
  // Windows' system keys: those typed with Alt and without Ctrl (which would make it AltGr).
  event.is_system_key = isKeyPressed(keys, VK_MENU) && !isKeyPressed(keys, VK_CONTROL) ? 1 : 0;
  post([event](CefBrowserHost& host) { host.SendKeyEvent(event); });
}

void PageInput::type(const std::u16string& text) {
  std::u16string characters;  // well-formed: every surrogate in a pair
  for (size_t i = 0; i < text.size(); ++i) {
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      characters.append(text, i++, 2);
    } else if (!isHighSurrogate(text[i]) && !isLowSurrogate(text[i])) {
      characters.push_back(text[i]);
    }
  }
  if (characters.empty()) return;
  post([characters](CefBrowserHost& host) {
    for (size_t i = 0; i < characters.size(); ++i) {
      const size_t length = isHighSurrogate(characters[i]) ? 2 : 1;
      sendCharacter(host, characters.substr(i, length));
      i += length - 1;
    }
  });
}

// A character event per UTF-16 unit, as the window's WM_CHAR messages come, then the release of
// the key that typed it, which no key code names.
void PageInput::sendCharacter(CefBrowserHost& host, const std::u16string& units) {
  CefKeyEvent event;
  event.type = KEYEVENT_CHAR;
  event.modifiers = 0;
  event.native_key_code = 0;
  event.is_system_key = 0;
  for (char16_t unit : units) {
    event.windows_key_code = unit;
    host.SendKeyEvent(event);
  }
  event.type = KEYEVENT_KEYUP;
  event.windows_key_code = 0;
  host.SendKeyEvent(event);
}

void PageInput::focus(bool gained) {
  post([gained](CefBrowserHost& host) { host.SendFocusEvent(gained); });
}

}  // namespace Nembra
