// Key events of the platform thread: core KeyPress/KeyRelease of the focused subclassed
// window, as WM_KEYDOWN/WM_KEYUP (WM_SYS* with Alt) and a WM_CHAR per typed UTF-16 unit.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "event_thread.h"
#include "input_state.h"
#include "key_codes.h"
#include "window_procs.h"

namespace nembra::platform {
namespace {

// GetKeyState tells the left and right modifier keys apart; the messages carry only the
// generic virtual key.
int SidedVirtualKey(KeySym keysym) {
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
  SetKeyToggle(VK_CAPITAL, indicators & 1);
  SetKeyToggle(VK_NUMLOCK, indicators & 2);
}

void EventThread::key(XKeyEvent& event, bool pressed) {
  lastTime_ = event.time;
  char text[32];
  KeySym effective = NoSymbol;
  XLookupString(&event, text, sizeof(text), &effective, nullptr);
  const KeySym base = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(event.keycode), 0, 0);
  const int vk = VirtualKeyFromKeysym(static_cast<uint32_t>(base), static_cast<uint32_t>(effective));
  const ScanCode scan = ScanCodeFromKeycode(event.keycode);
  const bool wasDown = IsKeyDown(vk);
  const bool altBefore = IsKeyDown(VK_MENU);

  if (!pressed || !wasDown) {
    if (pressed && (vk == VK_CAPITAL || vk == VK_NUMLOCK)) FlipKeyToggle(vk);
    SetKeyDown(vk, pressed);
    SetKeyDown(SidedVirtualKey(base), pressed);
    // Windows sends AltGr as left Ctrl with right Alt: its characters are text, not shortcuts.
    if (base == XK_ISO_Level3_Shift) {
      SetKeyDown(VK_CONTROL, pressed);
      SetKeyDown(VK_LCONTROL, pressed);
    }
  }
  // Win32 makes the keys typed with Alt (and without Ctrl, which makes it AltGr) system keys,
  // Alt itself and F10 included; a release judges by the state before it.
  const bool alt = pressed ? IsKeyDown(VK_MENU) : altBefore;
  const bool control = IsKeyDown(VK_CONTROL);
  const bool system = (alt && !control) || vk == VK_F10;
  const LPARAM lParam = KeyMessageLParam(scan, alt, wasDown, !pressed);
  const Window window = event.window;

  if (!pressed) {
    DispatchToWindow(window, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), lParam, event.time);
    return;
  }
  DispatchToWindow(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), lParam, event.time);
  const uint32_t character = CharacterFromKeysym(static_cast<uint32_t>(effective), control && !alt);
  for (char16_t unit : Utf16CodeUnits(character)) {
    DispatchToWindow(window, system ? WM_SYSCHAR : WM_CHAR, unit, lParam, event.time);
  }
}

}  // namespace nembra::platform
