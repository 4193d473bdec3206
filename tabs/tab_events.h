// What a tab's pages do, queued on the UI thread for the Java side's listener thread, so that
// the engine's thread never waits for Java.
#ifndef NEMBRA_TABS_TAB_EVENTS_H_
#define NEMBRA_TABS_TAB_EVENTS_H_

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Nembra {

// The kinds, numbered as marlune.vistan.GLTab's listener thread reads them.
enum class TabEventKind {
  kAddress = 0,       // text: the main frame's URL
  kTitle = 1,         // text: the title
  kLoadStart = 2,     // text: the URL
  kLoadEnd = 3,       // code: the HTTP status; text: the URL
  kLoadError = 4,     // code: CEF's error code; text: its name; detail: the failed URL
  kProcessEnded = 5,  // code: CEF's termination status
  kConsole = 6,       // code: CEF's log severity; text: the message; detail: the source; line
  kMessage = 7,       // text: the page's message; detail: the sending frame's origin
};

struct TabEvent {
  TabEvent(TabEventKind kind, int code = 0, std::string text = {}, std::string detail = {}, int line = 0)
      : kind(kind), code(code), text(std::move(text)), detail(std::move(detail)), line(line) {}

  TabEventKind kind;
  int code;
  std::string text;
  std::string detail;
  int line;
};

// Any thread. Unbounded: a listener that falls behind costs memory, never an event.
class TabEvents {
 public:
  void push(TabEvent event);
  // Waits up to the timeout for events and takes them all, oldest first. Empty once closed and
  // drained, or when the time ran out.
  std::vector<TabEvent> take(std::chrono::milliseconds timeout);
  // Wakes a waiting take; events pushed later are dropped.
  void close();
  bool closed();

 private:
  std::mutex mutex;
  std::condition_variable condition;  // notified on push and close
  std::deque<TabEvent> queue;         // guarded by mutex
  bool isClosed = false;              // guarded by mutex
};

}  // namespace Nembra

#endif  // NEMBRA_TABS_TAB_EVENTS_H_
