/*
 * Answers Win32 window and input calls from one process-wide table of windows and input state,
 * guarded by a mutex. Tests set the state through the fakewin functions, the code under test reads
 * and changes it through the Win32 names, and focus(), tracks() and GetCapture() show afterwards
 * what it did. A message enters through dispatch, which runs the procedure the table holds at that
 * moment, so one installed with SetWindowLongPtrW gets the next message. Changing focus or capture
 * sends no window message; a test that needs one dispatches it itself.
 */
#include "tests/input/fake_win32.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct Window {
  WNDPROC proc;
  int originX, originY;
};

struct State {
  std::mutex mutex;
  std::map<HWND, Window> windows;
  LONG messageTime = 0;
  SHORT keys[256] = {};
  POINT cursor{};
  HWND atPoint = nullptr;
  HWND capture = nullptr;
  HWND focus = nullptr;
  std::vector<TRACKMOUSEEVENT> tracks;
  DWORD lastError = 0;
};

// The state is created on first use and never deleted, so a thread still running at process exit
// can't reach a destroyed mutex or map.
State& state() {
  static State* s = new State;
  return *s;
}

// Under s.mutex: the window's entry when index names its procedure, else null with Win32's error.
Window* procEntry(State& s, HWND window, int index) {
  auto found = s.windows.find(window);
  // The procedure is the one value kept per window, so any other index fails just as an unknown
  // window does.
  if (index != GWLP_WNDPROC || found == s.windows.end()) {
    s.lastError = ERROR_INVALID_WINDOW_HANDLE;
    return nullptr;
  }
  return &found->second;
}

}  // namespace

namespace fakewin {

void addWindow(HWND window, WNDPROC proc, int originX, int originY) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().windows[window] = {proc, originX, originY};
}

void removeAll() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.windows.clear();
  s.tracks.clear();
  s.capture = s.focus = s.atPoint = nullptr;
  s.messageTime = 0;
  s.cursor = {};
  for (SHORT& key : s.keys) key = 0;
}

void setMessageTime(LONG time) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().messageTime = time;
}

void setKey(int virtualKey, bool down, bool toggled) {
  std::lock_guard<std::mutex> lock(state().mutex);
  // Follows GetKeyState's layout: the sign bit means down and bit 0 means toggled. Down alone is
  // stored as 0xFF80 (-128), down and toggled as 0xFF81 (-127), toggled alone as 1. The mask keeps
  // the index inside the 256 entries.
  state().keys[virtualKey & 0xFF] = static_cast<SHORT>((down ? 0xFF80 : 0) | (toggled ? 1 : 0));
}

void clearKeys() {
  std::lock_guard<std::mutex> lock(state().mutex);
  for (SHORT& key : state().keys) key = 0;
}

void setCursor(POINT screen) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().cursor = screen;
}

void setWindowAtPoint(HWND window) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().atPoint = window;
}

HWND focus() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().focus;
}

std::vector<TRACKMOUSEEVENT> tracks() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().tracks;
}

LRESULT dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The lookup takes and releases the mutex before the procedure runs. Holding it across the call
  // would deadlock, because the procedure may call GetKeyState, SetCapture and the like, which
  // lock the same non-recursive mutex. An unknown window gives 0 and no call.
  WNDPROC proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  return proc ? proc(window, message, wParam, lParam) : 0;
}

}  // namespace fakewin

DWORD GetLastError() { return state().lastError; }
void SetLastError(DWORD error) { state().lastError = error; }

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Window* entry = procEntry(s, window, index);
  return entry ? reinterpret_cast<LONG_PTR>(entry->proc) : 0;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Window* entry = procEntry(s, window, index);
  if (!entry) return 0;
  // Swaps under the lock and returns the procedure that was installed before, which a subclassing
  // caller needs in order to pass messages on with CallWindowProcW.
  return reinterpret_cast<LONG_PTR>(std::exchange(entry->proc, reinterpret_cast<WNDPROC>(value)));
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

SHORT GetKeyState(int virtualKey) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().keys[virtualKey & 0xFF];
}

LONG GetMessageTime() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().messageTime;
}

HWND SetCapture(HWND window) {
  std::lock_guard<std::mutex> lock(state().mutex);
  HWND previous = state().capture;
  state().capture = window;
  return previous;
}

HWND GetCapture() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().capture;
}

BOOL ReleaseCapture() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().capture = nullptr;
  return TRUE;
}

HWND SetFocus(HWND window) {
  std::lock_guard<std::mutex> lock(state().mutex);
  HWND previous = state().focus;
  state().focus = window;
  return previous;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().tracks.push_back(*track);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  std::lock_guard<std::mutex> lock(state().mutex);
  *point = state().cursor;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  std::lock_guard<std::mutex> lock(state().mutex);
  auto found = state().windows.find(window);
  if (found == state().windows.end()) return FALSE;
  // With the origin at (100, 200), screen (140, 195) becomes client (40, -5); points outside the
  // client area are not clamped. For an unknown window the point stays as it was.
  point->x -= found->second.originX;
  point->y -= found->second.originY;
  return TRUE;
}

HWND WindowFromPoint(POINT) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().atPoint;
}

UINT GetDoubleClickTime() { return 500; }
// Both double-click metrics are 4, and the click tests depend on that value: half of it is the
// distance at which a click sequence still holds.
int GetSystemMetrics(int index) { return index == SM_CXDOUBLECLK || index == SM_CYDOUBLECLK ? 4 : 0; }

// The unit tests show no cursor.
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR) { return nullptr; }
HCURSOR SetCursor(HCURSOR) { return nullptr; }
