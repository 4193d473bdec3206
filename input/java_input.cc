#include "input/java_input.h"

#include <cstring>

namespace Nembra::java_input {
namespace {

// KeyEvent's key codes where they differ from Windows' virtual keys.
enum JavaKey : int {
  kEnter = 10, kComma = 44, kMinus = 45, kPeriod = 46, kSlash = 47, kSemicolon = 59, kEquals = 61,
  kOpenBracket = 91, kBackSlash = 92, kCloseBracket = 93, kDelete = 127, kLess = 153, kPrintScreen = 154,
  kInsert = 155, kHelp = 156, kMeta = 157, kBackQuote = 192, kQuote = 222, kKpUp = 224, kKpDown = 225,
  kKpLeft = 226, kKpRight = 227, kPlus = 521, kWindows = 524, kContextMenu = 525, kF13 = 0xF000, kF24 = 0xF00B,
  kAltGraph = 65406,
};

struct Scan {
  int code;
  bool extended;
};

// Set-1 scan codes of a US keyboard's keys by virtual key; keys Windows flags extended
// (E0-prefixed) marked so. The keypad's digits and operators have virtual keys of their own;
// its Enter, and its navigation keys with Num Lock off, share the main block's and are told
// apart by location.
Scan scanOf(int vk, int location) {
  static const char kLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";  // from scan 0x10
  if (vk >= 'A' && vk <= 'Z') return {0x10 + static_cast<int>(static_cast<const char*>(std::memchr(kLetters, vk, sizeof kLetters)) - kLetters), false};
  if (vk >= '1' && vk <= '9') return {vk - '1' + 0x02, false};
  if (vk >= VK_F1 && vk <= VK_F1 + 9) return {vk - VK_F1 + 0x3B, false};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    static constexpr int kDigits[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    return {kDigits[vk - VK_NUMPAD0], false};
  }
  const bool right = location == kLocationRight, keypad = location == kLocationNumpad;
  switch (vk) {
    case '0': return {0x0B, false};
    case VK_ESCAPE: return {0x01, false};
    case VK_OEM_MINUS: return {0x0C, false};
    case VK_OEM_PLUS: return {0x0D, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_OEM_4: return {0x1A, false};
    case VK_OEM_6: return {0x1B, false};
    case VK_RETURN: return {0x1C, keypad};
    case VK_CONTROL: return {0x1D, right};
    case VK_OEM_1: return {0x27, false};
    case VK_OEM_7: return {0x28, false};
    case VK_OEM_3: return {0x29, false};
    case VK_SHIFT: return {right ? 0x36 : 0x2A, false};
    case VK_OEM_5: return {0x2B, false};
    case VK_OEM_COMMA: return {0x33, false};
    case VK_OEM_PERIOD: return {0x34, false};
    case VK_OEM_2: return {0x35, false};
    case VK_MULTIPLY: return {0x37, false};
    case VK_MENU: return {0x38, right};
    case VK_SPACE: return {0x39, false};
    case VK_CAPITAL: return {0x3A, false};
    case VK_NUMLOCK: return {0x45, true};
    case VK_PAUSE: return {0x45, false};
    case VK_SCROLL: return {0x46, false};
    case VK_SUBTRACT: return {0x4A, false};
    case VK_ADD: return {0x4E, false};
    case VK_DECIMAL: return {0x53, false};
    case VK_DIVIDE: return {0x35, true};
    case VK_OEM_102: return {0x56, false};
    case VK_F1 + 10: return {0x57, false};
    case VK_F1 + 11: return {0x58, false};
    case VK_SNAPSHOT: return {0x37, true};
    // The dedicated block is extended; the same keys on the keypad (Num Lock off) are not.
    case VK_HOME: return {0x47, !keypad};
    case VK_UP: return {0x48, !keypad};
    case VK_PRIOR: return {0x49, !keypad};
    case VK_LEFT: return {0x4B, !keypad};
    case VK_CLEAR: return {0x4C, false};
    case VK_RIGHT: return {0x4D, !keypad};
    case VK_END: return {0x4F, !keypad};
    case VK_DOWN: return {0x50, !keypad};
    case VK_NEXT: return {0x51, !keypad};
    case VK_INSERT: return {0x52, !keypad};
    case VK_DELETE: return {0x53, !keypad};
    case VK_LWIN: return {0x5B, true};
    case VK_RWIN: return {0x5C, true};
    case VK_APPS: return {0x5D, true};
    default: return {0, false};
  }
}

// Where Java's codes are Windows' own: Backspace, Tab, Clear, modifiers, Pause, Caps Lock,
// Escape, Space, navigation, digits, letters, the keypad, F1-F12, Num and Scroll Lock. Others
// in between mean other keys (Java's dead keys are Windows' F17-F24).
bool isSharedCode(int code) {
  return code == 0x08 || code == 0x09 || code == 0x0C || (code >= 0x10 && code <= 0x14) || code == 0x1B ||
         (code >= 0x20 && code <= 0x28) || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
         (code >= VK_NUMPAD0 && code <= VK_F1 + 11) || code == VK_NUMLOCK || code == VK_SCROLL;
}

int virtualKeyOf(int javaKeyCode, int location) {
  switch (javaKeyCode) {
    case kEnter: return VK_RETURN;
    case kComma: return VK_OEM_COMMA;
    case kMinus: return VK_OEM_MINUS;
    case kPeriod: return VK_OEM_PERIOD;
    case kSlash: return VK_OEM_2;
    case kSemicolon: return VK_OEM_1;
    case kEquals: case kPlus: return VK_OEM_PLUS;
    case kOpenBracket: return VK_OEM_4;
    case kBackSlash: return VK_OEM_5;
    case kCloseBracket: return VK_OEM_6;
    case kDelete: return VK_DELETE;
    case kLess: return VK_OEM_102;
    case kPrintScreen: return VK_SNAPSHOT;
    case kInsert: return VK_INSERT;
    case kHelp: return 0x2F;  // VK_HELP
    case kMeta: case kWindows: return location == kLocationRight ? VK_RWIN : VK_LWIN;
    case kBackQuote: return VK_OEM_3;
    case kQuote: return VK_OEM_7;
    case kKpUp: return VK_UP;
    case kKpDown: return VK_DOWN;
    case kKpLeft: return VK_LEFT;
    case kKpRight: return VK_RIGHT;
    case kContextMenu: return VK_APPS;
    case kAltGraph: return VK_MENU;
    default:
      if (javaKeyCode >= kF13 && javaKeyCode <= kF24) return VK_F1 + 12 + (javaKeyCode - kF13);
      return isSharedCode(javaKeyCode) ? javaKeyCode : 0;
  }
}

// The left/right virtual key GetKeyState would report for a modifier key.
int sidedKey(int vk, bool right) {
  switch (vk) {
    case VK_SHIFT: return right ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return right ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return right ? VK_RMENU : VK_LMENU;
    default: return 0;
  }
}

}  // namespace

WPARAM mouseKeys(int modifiers) {
  WPARAM keys = 0;
  if (modifiers & kShiftDown) keys |= MK_SHIFT;
  if (modifiers & kCtrlDown) keys |= MK_CONTROL;
  if (modifiers & kButton1Down) keys |= MK_LBUTTON;
  if (modifiers & kButton2Down) keys |= MK_MBUTTON;
  if (modifiers & kButton3Down) keys |= MK_RBUTTON;
  return keys;
}

// AltGr is Ctrl with right Alt on Windows.
KeyState heldKeys(int modifiers, int virtualKey, int location) {
  KeyState keys;
  if (modifiers & kShiftDown) keys.hold(VK_SHIFT);
  if (modifiers & (kCtrlDown | kAltGraphDown)) keys.hold(VK_CONTROL);
  if (modifiers & (kAltDown | kAltGraphDown)) keys.hold(VK_MENU);
  if (modifiers & kAltGraphDown) keys.hold(VK_RMENU);
  if (const int sided = sidedKey(virtualKey, location == kLocationRight)) keys.hold(sided);
  return keys;
}

bool mouseButton(int javaButton, cef_mouse_button_type_t* button) {
  switch (javaButton) {
    case 1: *button = MBT_LEFT; return true;
    case 2: *button = MBT_MIDDLE; return true;
    case 3: *button = MBT_RIGHT; return true;
    default: return false;
  }
}

WindowsKey keyOf(int javaKeyCode, int location) {
  const bool keypadArrow = javaKeyCode >= kKpUp && javaKeyCode <= kKpRight;
  if (keypadArrow) location = kLocationNumpad;
  if (javaKeyCode == kAltGraph) location = kLocationRight;
  WindowsKey key;
  key.virtualKey = virtualKeyOf(javaKeyCode, location);
  const Scan scan = scanOf(key.virtualKey, location);
  key.lParam = static_cast<LPARAM>(1 | (scan.code << 16) | (scan.extended ? 1 << 24 : 0));
  return key;
}

}  // namespace Nembra::java_input
