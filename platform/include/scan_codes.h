// Windows' set-1 scan codes and the Linux evdev codes of the same keys, in one table read both
// ways: by the platform, from X key events to Windows key messages, and by the engine, from
// Windows key events back to the hardware codes WPE takes. Pure, any thread.
#ifndef NEMBRA_PLATFORM_SCAN_CODES_H_
#define NEMBRA_PLATFORM_SCAN_CODES_H_

namespace Nembra::platform {

struct ScanCode {
  int code = 0;           // set-1 scan code, without the 0xE0 prefix
  bool extended = false;  // Windows' extended-key flag, lParam bit 24
};

constexpr bool operator==(ScanCode a, ScanCode b) { return a.code == b.code && a.extended == b.extended; }

struct EvdevScanCode {
  unsigned evdev;
  ScanCode scan;
};

// The keys whose scan code is not their evdev code; Windows flags most of them extended
// (E0-prefixed on the wire). Below kSameCodesEnd, every other key's scan code is its evdev code.
inline constexpr EvdevScanCode kMovedKeys[] = {
    {69, {0x45, true}},    // Num Lock
    {96, {0x1C, true}},    // KP_Enter
    {97, {0x1D, true}},    // Control_R
    {98, {0x35, true}},    // KP_Divide
    {99, {0x37, true}},    // Print
    {100, {0x38, true}},   // Alt_R
    {102, {0x47, true}},   // Home
    {103, {0x48, true}},   // Up
    {104, {0x49, true}},   // Prior
    {105, {0x4B, true}},   // Left
    {106, {0x4D, true}},   // Right
    {107, {0x4F, true}},   // End
    {108, {0x50, true}},   // Down
    {109, {0x51, true}},   // Next
    {110, {0x52, true}},   // Insert
    {111, {0x53, true}},   // Delete
    {119, {0x45, false}},  // Pause: Num Lock's scan code, unextended
    {125, {0x5B, true}},   // Super_L
    {126, {0x5C, true}},   // Super_R
    {127, {0x5D, true}},   // Menu
};
inline constexpr unsigned kSameCodesEnd = 0x59;

// The scan code of an evdev code; code 0 when a PC keyboard has none for it.
constexpr ScanCode scanCodeFromEvdev(unsigned evdev) {
  for (const EvdevScanCode& key : kMovedKeys) {
    if (key.evdev == evdev) return key.scan;
  }
  if (evdev < kSameCodesEnd) return {static_cast<int>(evdev), false};
  return {};
}

// The evdev code of a scan code; a scan code of no known key is taken for an evdev code.
constexpr unsigned evdevFromScanCode(ScanCode scan) {
  for (const EvdevScanCode& key : kMovedKeys) {
    if (key.scan == scan) return key.evdev;
  }
  return static_cast<unsigned>(scan.code);
}

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_SCAN_CODES_H_
