/*
 * Turns what X reports about a key into the parts of a Windows keyboard message. The two keysyms
 * give the virtual key, the keycode gives the scan code, and keyMessageLParam packs that scan code
 * with the key's state. For a press, characterFromKeysym finds the typed character and
 * utf16CodeUnits splits it into the units to send. The tables are constant, so calls share no
 * mutable state.
 */
#include "key_codes.h"

#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

namespace Nembra::platform {
namespace {

struct KeysymVk {
  uint32_t keysym;
  int vk;
};

// Keys whose virtual key does not follow from a letter or digit.
constexpr KeysymVk kNamedKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},        {XK_Return, VK_RETURN},     {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL}, {XK_Escape, VK_ESCAPE},     {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},          {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},        {XK_Down, VK_DOWN},         {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},          {XK_End, VK_END},           {XK_Insert, VK_INSERT},
    {XK_Print, VK_SNAPSHOT},     {XK_Menu, VK_APPS},         {XK_Num_Lock, VK_NUMLOCK},
    {XK_Caps_Lock, VK_CAPITAL},  {XK_space, VK_SPACE},       {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},      {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},         {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},        {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Super_L, VK_LWIN},       {XK_Super_R, VK_RWIN},
    {XK_semicolon, VK_OEM_1},    {XK_equal, VK_OEM_PLUS},    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},    {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},        {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},  {XK_less, VK_OEM_102},
};

constexpr KeysymVk kKeypadKeys[] = {
    {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},         {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Enter, VK_RETURN},      {XK_KP_Home, VK_HOME},       {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},             {XK_KP_Right, VK_RIGHT},     {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},       {XK_KP_Next, VK_NEXT},       {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR},       {XK_KP_Insert, VK_INSERT},   {XK_KP_Delete, VK_DELETE},
    {XK_KP_Space, VK_SPACE},       {XK_KP_Tab, VK_TAB},
};

template <size_t N>
int findVirtualKey(const KeysymVk (&table)[N], uint32_t keysym) {
  for (const KeysymVk& entry : table) {
    if (entry.keysym == keysym) return entry.vk;
  }
  return 0;
}

bool isKeypadKeysym(uint32_t keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_9; }

}  // namespace

int virtualKeyFromKeysym(uint32_t baseKeysym, uint32_t effectiveKeysym) {
  // The keypad is settled first and returns even when its table has no match, so an unlisted
  // keypad keysym gives 0 and never falls through to the base keysym.
  if (isKeypadKeysym(effectiveKeysym)) {
    if (effectiveKeysym >= XK_KP_0 && effectiveKeysym <= XK_KP_9) {
      return VK_NUMPAD0 + static_cast<int>(effectiveKeysym - XK_KP_0);
    }
    return findVirtualKey(kKeypadKeys, effectiveKeysym);
  }
  // The unmodified keysym keeps the virtual key the same under Shift: XK_c gives 'A' + 2, which is
  // 'C', whether c or C is typed.
  if (baseKeysym >= XK_a && baseKeysym <= XK_z) return 'A' + static_cast<int>(baseKeysym - XK_a);
  if (baseKeysym >= XK_A && baseKeysym <= XK_Z) return 'A' + static_cast<int>(baseKeysym - XK_A);
  if (baseKeysym >= XK_0 && baseKeysym <= XK_9) return '0' + static_cast<int>(baseKeysym - XK_0);
  if (baseKeysym >= XK_F1 && baseKeysym <= XK_F24) return VK_F1 + static_cast<int>(baseKeysym - XK_F1);
  return findVirtualKey(kNamedKeys, baseKeysym);
}

// A keycode below 8 would wrap around in the unsigned subtraction, so it gets an empty scan code.
// Keycode 38 becomes evdev code 30.
ScanCode scanCodeFromKeycode(unsigned keycode) { return keycode < 8 ? ScanCode{} : scanCodeFromEvdev(keycode - 8); }

LPARAM keyMessageLParam(ScanCode scan, bool altDown, bool wasDown, bool up) {
  uint32_t value = 1;  // repeat count: X reports every repeat as its own event
  value |= static_cast<uint32_t>(scan.code & 0xFF) << 16;
  if (scan.extended) value |= 1u << 24;
  if (altDown) value |= 1u << 29;
  // A release counts as previously down whatever wasDown says. Releasing scan code 0x1E without
  // Alt gives 0xC01E0001: bits 31 and 30, the code from bit 16 up, and the count of 1.
  if (wasDown || up) value |= 1u << 30;
  if (up) value |= 1u << 31;
  return static_cast<LPARAM>(value);
}

uint32_t characterFromKeysym(uint32_t keysym, bool controlDown) {
  if (keysym == XK_Delete || keysym == XK_KP_Delete) return 0;
  const uint32_t character = xkb_keysym_to_utf32(keysym);
  if (!controlDown) return character;
  // Ctrl+C gives 0x63 - 0x61 + 1 = 3, and the next range gives 3 for a capital C too. Characters
  // outside both ranges, such as digits, type nothing with Ctrl.
  if (character >= 'a' && character <= 'z') return character - 'a' + 1;
  if (character >= '@' && character <= '_') return character - '@';
  return 0;
}

std::u16string utf16CodeUnits(uint32_t character) {
  // Zero, surrogate values and anything past Unicode's end give an empty string, so a loop over
  // the units sends no character message.
  if (character == 0 || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return {};
  if (character < 0x10000) return std::u16string(1, static_cast<char16_t>(character));
  // For U+1F600 the offset is 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten bits,
  // 0x200, give 0xDE00.
  const uint32_t offset = character - 0x10000;
  return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

}  // namespace Nembra::platform
