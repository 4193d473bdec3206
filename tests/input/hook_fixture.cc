/*
 * Builds the hooked window that the input tests share and turns everything it passes on into
 * comparable logs. SetUp registers the window with the logging Java procedure, starts the UI
 * thread, then creates the tab, the hook and the recording browser. send() dispatches a message
 * and then drains the UI thread, so both the Java log and the browser's lines are complete when it
 * returns. Each log has its own mutex and is read as a copy.
 */
#include "tests/input/hook_fixture.h"

#include <cstdio>

// Counts the TestTab objects that exist: the constructor adds one, the destructor takes one away.
// It is atomic because references can be dropped on the UI thread as well as on the test's.
std::atomic<int> TestTab::alive{0};

namespace {

std::mutex javaMutex;
std::vector<JavaMessage> javaLog;  // guarded by javaMutex

std::string Flags(uint32_t flags) {
  char text[16];
  std::snprintf(text, sizeof(text), "f=0x%x", flags);
  return text;
}

std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

const char* ButtonName(cef_mouse_button_type_t type) {
  return type == MBT_LEFT ? "L" : type == MBT_RIGHT ? "R" : "M";
}

}  // namespace

LRESULT CALLBACK JavaWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> lock(javaMutex);
  javaLog.push_back({window, message, wParam, lParam});
  // The result depends on the message, so a test can tell the Java procedure's answer from
  // DefWindowProcW's 0: WM_MOUSEMOVE (0x200) gives 512 + 1000 = 1512.
  return static_cast<LRESULT>(message) + 1000;
}

LPARAM Point(int x, int y) {
  // The masks keep a negative x from spilling into y's half: (-3, 7) packs as 0x0007FFFD.
  return static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF));
}

std::vector<std::string> RecordingBrowser::calls() {
  std::lock_guard<std::mutex> lock(mutex);
  return lines;
}

void RecordingBrowser::log(std::string line) {
  std::lock_guard<std::mutex> lock(mutex);
  lines.push_back(std::move(line));
}

void RecordingBrowser::CloseBrowser(bool force) { log(std::string("close ") + (force ? "force" : "normal")); }

void RecordingBrowser::SendKeyEvent(const CefKeyEvent& e) {
  char text[128];
  std::snprintf(text, sizeof(text), "key t=%d vk=0x%x native=0x%x sys=%d ch=%d,%d edit=%d f=0x%x", e.type,
                e.windows_key_code, static_cast<unsigned>(e.native_key_code), e.is_system_key, e.character,
                e.unmodified_character, e.focus_on_editable_field, e.modifiers);
  log(text);
}

void RecordingBrowser::SendMouseClickEvent(const CefMouseEvent& e, cef_mouse_button_type_t type, bool mouseUp,
                                           int clickCount) {
  log(std::string("click ") + ButtonName(type) + (mouseUp ? " up " : " down ") + std::to_string(clickCount) + " " +
      At(e.x, e.y) + " " + Flags(e.modifiers));
}

void RecordingBrowser::SendMouseMoveEvent(const CefMouseEvent& e, bool mouseLeave) {
  log(std::string(mouseLeave ? "leave " : "move ") + At(e.x, e.y) + " " + Flags(e.modifiers));
}

void RecordingBrowser::SendMouseWheelEvent(const CefMouseEvent& e, int deltaX, int deltaY) {
  log("wheel " + At(e.x, e.y) + " " + std::to_string(deltaX) + "," + std::to_string(deltaY) + " " + Flags(e.modifiers));
}

void RecordingBrowser::SendFocusEvent(bool setFocus) { log(std::string("focus ") + (setFocus ? "in" : "out")); }

void HookTest::SetUp() {
  fakewin::removeAll();
  {
    std::lock_guard<std::mutex> lock(javaMutex);
    javaLog.clear();
  }
  fakewin::addWindow(window, JavaWindowProc, kOriginX, kOriginY);
  fake::startUiThread();
  tab = new TestTab;
  hook = createHook(window, tab);
  browser = giveBrowser(tab);
}

void HookTest::TearDown() {
  // The fixture's references go first and the drain follows, so that work queued up to then still
  // runs before the thread is stopped.
  hook = nullptr;
  tab = nullptr;
  browser = nullptr;
  drainUiThread();
  fake::stopUiThread();
}

CefRefPtr<Nembra::WindowHook> HookTest::createHook(HWND target, CefRefPtr<Nembra::BrowserClient> owner) {
  CefRefPtr<Nembra::WindowHook> created;
  // The task writes to a local by reference, so this relies on runOnUiThread returning only once
  // the task has run.
  fake::runOnUiThread([&] { created = new Nembra::WindowHook(target, owner.get()); });
  return created;
}

CefRefPtr<RecordingBrowser> HookTest::giveBrowser(CefRefPtr<Nembra::BrowserClient> owner) {
  CefRefPtr<RecordingBrowser> created = new RecordingBrowser;
  fake::runOnUiThread([&] { owner->OnAfterCreated(created.get()); });
  return created;
}

LRESULT HookTest::send(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = fakewin::dispatch(window, message, wParam, lParam);
  drainUiThread();
  return result;
}

// An empty task queues behind those already posted; once it has run, so have they.
void HookTest::drainUiThread() { fake::runOnUiThread([] {}); }

std::vector<JavaMessage> HookTest::javaMessages() {
  std::lock_guard<std::mutex> lock(javaMutex);
  return javaLog;
}
