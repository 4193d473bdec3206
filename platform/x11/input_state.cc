#include "input_state.h"

#include <atomic>

namespace Nembra::platform {
namespace {

constexpr uint8_t kDown = 0x80;
constexpr uint8_t kToggled = 0x01;

// Written by the platform thread, read by any: single bytes, no ordering needed beyond each key.
std::atomic<uint8_t> keyTable[256];
std::atomic<LONG> messageTime{0};
std::atomic<HWND> captureWindow{nullptr};

std::atomic<uint8_t>* keyEntry(int virtualKey) {
  return virtualKey > 0 && virtualKey < 256 ? &keyTable[virtualKey] : nullptr;
}

}  // namespace

void setKeyDown(int virtualKey, bool down) {
  if (auto* entry = keyEntry(virtualKey)) {
    if (down) entry->fetch_or(kDown); else entry->fetch_and(static_cast<uint8_t>(~kDown));
  }
}

bool isKeyDown(int virtualKey) {
  auto* entry = keyEntry(virtualKey);
  return entry && (entry->load() & kDown);
}

void flipKeyToggle(int virtualKey) {
  if (auto* entry = keyEntry(virtualKey)) entry->fetch_xor(kToggled);
}

void setKeyToggle(int virtualKey, bool toggled) {
  if (auto* entry = keyEntry(virtualKey)) {
    if (toggled) entry->fetch_or(kToggled); else entry->fetch_and(static_cast<uint8_t>(~kToggled));
  }
}

void releaseAllKeys() {
  for (auto& entry : keyTable) entry.fetch_and(static_cast<uint8_t>(~kDown));
}

void setMessageTime(Time time) { messageTime.store(static_cast<LONG>(static_cast<uint32_t>(time))); }

}  // namespace Nembra::platform

using namespace Nembra::platform;

SHORT GetKeyState(int virtualKey) {
  auto* entry = keyEntry(virtualKey);
  if (!entry) return 0;
  const uint8_t value = entry->load();
  return static_cast<SHORT>(((value & kDown) ? 0xFF80 : 0) | (value & kToggled));
}

LONG GetMessageTime() { return messageTime.load(); }

HWND SetCapture(HWND window) { return captureWindow.exchange(window); }
HWND GetCapture() { return captureWindow.load(); }
BOOL ReleaseCapture() {
  captureWindow.store(nullptr);
  return TRUE;
}

// A no-op: the toolkit owns the X input focus, and taking it from the platform's connection
// would fight the toolkit's own focus handling. No window of the caller's had the focus before.
HWND SetFocus(HWND) { return nullptr; }

UINT GetDoubleClickTime() { return 500; }

int GetSystemMetrics(int index) {
  return index == SM_CXDOUBLECLK || index == SM_CYDOUBLECLK ? 4 : 0;
}
