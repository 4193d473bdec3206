// Key events of the platform thread: core KeyPress/KeyRelease of the focused subclassed
// window, as WM_KEYDOWN/WM_KEYUP (WM_SYS* with Alt) and a WM_CHAR per typed UTF-16 unit.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "event_thread.h"
#include "input_state.h"
#include "key_codes.h"
#include "window_procs.h"

namespace Nembra::platform {
namespace {

// GetKeyState tells the left and right modifier keys apart; the messages carry only the
// generic virtual key.
int sidedVirtualKey(KeySym keysym) {
  switch (keysym) {
    case XK_Shift_L: return VK_LSHIFT;
    case XK_Shift_R: return VK_RSHIFT;
    case XK_Control_L: return VK_LCONTROL;
    case XK_Control_R: return VK_RCONTROL;
    case XK_Alt_L: case XK_Meta_L: return VK_LMENU;
    case XK_Alt_R: case XK_Meta_R: case XK_ISO_Level3_Shift: return VK_RMENU;
    default: return 0;
  }
}

}  // namespace

void EventThread::syncLockKeys() {
  unsigned indicators = 0;
  if (XkbGetIndicatorState(display_, XkbUseCoreKbd, &indicators) != Success) return;
  // Indicator 0 is Caps Lock and 1 Num Lock in every standard keymap.
  setKeyToggle(VK_CAPITAL, indicators & 1);
  setKeyToggle(VK_NUMLOCK, indicators & 2);
}

void EventThread::key(XKeyEvent& event, bool pressed) {
  lastTime_ = event.time;
  char text[32];
  KeySym effective = NoSymbol;
  XLookupString(&event, text, sizeof(text), &effective, nullptr);
  const KeySym base = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(event.keycode), 0, 0);
  const int vk = virtualKeyFromKeysym(static_cast<uint32_t>(base), static_cast<uint32_t>(effective));
  const ScanCode scan = scanCodeFromKeycode(event.keycode);
  const bool wasDown = isKeyDown(vk);
  const bool altBefore = isKeyDown(VK_MENU);

  if (!pressed || !wasDown) {
    if (pressed && (vk == VK_CAPITAL || vk == VK_NUMLOCK)) flipKeyToggle(vk);
    setKeyDown(vk, pressed);
    setKeyDown(sidedVirtualKey(base), pressed);
    // Windows sends AltGr as left Ctrl with right Alt: its characters are text, not shortcuts.
    if (base == XK_ISO_Level3_Shift) {
      setKeyDown(VK_CONTROL, pressed);
      setKeyDown(VK_LCONTROL, pressed);
    }
  }
  // Win32 makes the keys typed with Alt (and without Ctrl, which makes it AltGr) system keys,
  // Alt itself and F10 included; a release judges by the state before it.
  const bool alt = pressed ? isKeyDown(VK_MENU) : altBefore;
  const bool control = isKeyDown(VK_CONTROL);
  const bool system = (alt && !control) || vk == VK_F10;
  const LPARAM lParam = keyMessageLParam(scan, alt, wasDown, !pressed);
  const Window window = event.window;

  if (!pressed) {
    dispatchToWindow(window, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), lParam, event.time);
    return;
  }
  dispatchToWindow(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), lParam, event.time);
  const uint32_t character = characterFromKeysym(static_cast<uint32_t>(effective), control && !alt);
  for (char16_t unit : utf16CodeUnits(character)) {
    dispatchToWindow(window, system ? WM_SYSCHAR : WM_CHAR, unit, lParam, event.time);
  }
}

}  // namespace Nembra::platform
