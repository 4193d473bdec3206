/*
 * Keeps a window procedure for each subclassed X window and builds Win32's subclassing and message
 * calls on that table. SetWindowLongPtrW changes the entries; dispatching, sending and
 * GetWindowLongPtrW read them through currentProc, which falls back to nativeWindowProc for a
 * window without one. A window's first entry starts the watching of its events, and restoring the
 * native procedure ends it. One mutex guards the table across threads.
 */
#include "window_procs.h"

#include <mutex>
#include <unordered_map>

#include "event_thread.h"
#include "input_state.h"
#include "x_display.h"

namespace Nembra::platform {
namespace {

struct ProcTable {
  std::mutex mutex;
  std::unordered_map<Window, WNDPROC> procs;  // guarded by mutex; only subclassed windows
};

// Never freed: the platform thread may dispatch while static destructors run at exit.
ProcTable& procTable() {
  static ProcTable* table = new ProcTable;
  return *table;
}

// Returns a copy of the pointer and drops the lock, so the procedure runs unlocked and may itself
// call SetWindowLongPtrW without deadlocking.
WNDPROC currentProc(Window window) {
  ProcTable& table = procTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.procs.find(window);
  return found == table.procs.end() ? nativeWindowProc : found->second;
}

// Without a display connection this is also false, so callers then report an invalid window
// handle.
bool isLiveWindow(HWND window) {
  QueryDisplay display;
  return display && windowExists(display.get(), xWindowOf(window));
}

}  // namespace

LRESULT nativeWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

bool isSubclassed(Window window) {
  ProcTable& table = procTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.procs.count(window) != 0;
}

LRESULT dispatchToWindow(Window window, UINT message, WPARAM wParam, LPARAM lParam, Time time) {
  // Set before the call, so that GetMessageTime inside the procedure gives this message's time.
  setMessageTime(time);
  return currentProc(window)(hwndOf(window), message, wParam, lParam);
}

// Only drops the entry, without calling unwatchWindow; a window that has none is left as it is.
void forgetWindow(Window window) {
  ProcTable& table = procTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.procs.erase(window);
}

}  // namespace Nembra::platform

using namespace Nembra::platform;

namespace {

// Only the window procedure is kept per window; false, with Win32's last error, for anything else.
bool isProcOfLiveWindow(HWND window, int index) {
  if (index != GWLP_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  if (!isLiveWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  if (!isProcOfLiveWindow(window, index)) return 0;
  return reinterpret_cast<LONG_PTR>(currentProc(xWindowOf(window)));
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  if (!isProcOfLiveWindow(window, index)) return 0;
  const Window id = xWindowOf(window);
  WNDPROC proc = reinterpret_cast<WNDPROC>(value);
  // Null and nativeWindowProc both mean "not subclassed", so neither is ever stored in the table.
  const bool native = proc == nullptr || proc == nativeWindowProc;
  WNDPROC previous;
  bool wasSubclassed;
  {
    ProcTable& table = procTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.procs.find(id);
    wasSubclassed = found != table.procs.end();
    previous = wasSubclassed ? found->second : nativeWindowProc;
    if (native) table.procs.erase(id); else table.procs[id] = proc;
  }
  // Only subclassed windows are watched, so a window given its own procedure back costs nothing.
  if (!native && !wasSubclassed) watchWindow(id);
  // Runs after the mutex is released, since it is not recursive and a table lookup made during the
  // call would block.
  if (native && wasSubclassed) unwatchWindow(id);
  SetLastError(ERROR_SUCCESS);
  // Never null on success: the first subclassing returns nativeWindowProc, which the new procedure
  // can pass to CallWindowProcW.
  return reinterpret_cast<LONG_PTR>(previous);
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

// Runs the procedure directly on the calling thread and, unlike dispatchToWindow, leaves the
// message time unchanged.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return currentProc(xWindowOf(window))(window, message, wParam, lParam);
}
