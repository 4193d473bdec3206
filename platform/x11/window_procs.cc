#include "window_procs.h"

#include <mutex>
#include <unordered_map>

#include "event_thread.h"
#include "input_state.h"
#include "x_display.h"

namespace nembra::platform {
namespace {

struct ProcTable {
  std::mutex mutex;
  std::unordered_map<Window, WNDPROC> procs;  // guarded by mutex; only subclassed windows
};

// Never freed: the platform thread may dispatch while static destructors run at exit.
ProcTable& Table() {
  static ProcTable* table = new ProcTable;
  return *table;
}

WNDPROC CurrentProc(Window window) {
  ProcTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.procs.find(window);
  return found == table.procs.end() ? NativeWindowProc : found->second;
}

bool IsLiveWindow(HWND window) {
  QueryDisplay display;
  return display && WindowExists(display.get(), XWindowOf(window));
}

}  // namespace

LRESULT NativeWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

bool IsSubclassed(Window window) {
  ProcTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.procs.count(window) != 0;
}

LRESULT DispatchToWindow(Window window, UINT message, WPARAM wParam, LPARAM lParam, Time time) {
  SetMessageTime(time);
  return CurrentProc(window)(HwndOf(window), message, wParam, lParam);
}

void ForgetWindow(Window window) {
  ProcTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.procs.erase(window);
}

}  // namespace nembra::platform

using namespace nembra::platform;

namespace {

// Only the window procedure is kept per window; false, with Win32's last error, for anything else.
bool IsProcOfLiveWindow(HWND window, int index) {
  if (index != GWLP_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  if (!IsLiveWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  if (!IsProcOfLiveWindow(window, index)) return 0;
  return reinterpret_cast<LONG_PTR>(CurrentProc(XWindowOf(window)));
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  if (!IsProcOfLiveWindow(window, index)) return 0;
  const Window id = XWindowOf(window);
  WNDPROC proc = reinterpret_cast<WNDPROC>(value);
  const bool native = proc == nullptr || proc == NativeWindowProc;
  WNDPROC previous;
  bool wasSubclassed;
  {
    ProcTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.procs.find(id);
    wasSubclassed = found != table.procs.end();
    previous = wasSubclassed ? found->second : NativeWindowProc;
    if (native) table.procs.erase(id); else table.procs[id] = proc;
  }
  // Only subclassed windows are watched, so a window given its own procedure back costs nothing.
  if (!native && !wasSubclassed) WatchWindow(id);
  if (native && wasSubclassed) UnwatchWindow(id);
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<LONG_PTR>(previous);
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CurrentProc(XWindowOf(window))(window, message, wParam, lParam);
}
