/*
 * Stands in for the engine with one thread that takes closures from a queue in the order they were
 * posted. CreateBrowser records each request and then refuses it, holds its client or makes a
 * FakeBrowser, whose OnAfterCreated and later OnBeforeClose arrive as tasks on that thread. The
 * queue has its own mutex, while creationMutex guards the creation mode, the recorded calls, the
 * held clients and the last browser. A test starts the thread before it posts anything, and
 * stopping it also resets the creation state for the next test.
 */
#include "tests/client/fake_engine.h"

#include <deque>
#include <thread>

#include "include/wrapper/cef_closure_task.h"

std::atomic<int> FakeBrowser::alive{0};

namespace {

struct UiThread {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> tasks;
  std::atomic<bool> running{false};
  std::thread thread;
  std::thread::id id;
};

// Allocated once and not destroyed, so no static destructor runs on its thread or mutex at exit.
UiThread& ui() {
  static UiThread* t = new UiThread;
  return *t;
}

std::mutex creationMutex;
fake::Creation creationMode = fake::Creation::kCreate;
std::vector<fake::CreateCall> calls;
std::vector<CefRefPtr<CefClient>> held;
CefRefPtr<FakeBrowser> last;

// Returns false once the thread is stopped; fn is then dropped without being run.
bool post(std::function<void()> fn) {
  UiThread& t = ui();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (!t.running) return false;
  t.tasks.push_back(std::move(fn));
  t.wake.notify_one();
  return true;
}

void uiLoop() {
  UiThread& t = ui();
  std::unique_lock<std::mutex> lock(t.mutex);
  for (;;) {
    t.wake.wait(lock, [&] { return !t.tasks.empty() || !t.running; });
    // Reached with an empty queue only after the stop, so tasks queued before the stop still run.
    if (t.tasks.empty()) return;
    auto task = std::move(t.tasks.front());
    t.tasks.pop_front();
    // The task runs off the lock, so it can post further tasks itself.
    lock.unlock();
    task();
    task = nullptr;  // drop the task's references off the lock
    lock.lock();
  }
}

void createFor(CefRefPtr<CefClient> client) {
  CefRefPtr<FakeBrowser> browser = new FakeBrowser;
  browser->client = client;
  {
    std::lock_guard<std::mutex> lock(creationMutex);
    last = browser;
  }
  post([client, browser] { client->GetLifeSpanHandler()->OnAfterCreated(browser.get()); });
}

}  // namespace

void FakeBrowser::CloseBrowser(bool force) {
  ++closed;
  lastForce = force;
  // The task's reference keeps the browser alive until OnBeforeClose has returned.
  CefRefPtr<FakeBrowser> self = this;
  post([self] {
    // A second close finds the client already dropped, so OnBeforeClose comes once although closed
    // counts both calls.
    if (!self->client) return;
    self->client->GetLifeSpanHandler()->OnBeforeClose(self.get());
    self->client = nullptr;
  });
}

bool CefCurrentlyOn(CefThreadId id) {
  // Tests that drive a client directly play the UI thread themselves.
  return id == TID_UI && (!ui().running || std::this_thread::get_id() == ui().id);
}

bool CefPostTask(CefThreadId, const base::Closure& closure) { return post(closure); }

namespace {

std::atomic<int> kept{0};

class FakeKeptFrame : public CefBaseRefCounted {
 public:
  FakeKeptFrame() { ++kept; }

 private:
  ~FakeKeptFrame() override { --kept; }
  IMPLEMENT_REFCOUNTING(FakeKeptFrame);
};

}  // namespace

CefRefPtr<CefBaseRefCounted> CefKeepPaintedFrame() { return new FakeKeptFrame; }

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                   const CefString& url, const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext>) {
  std::unique_lock<std::mutex> lock(creationMutex);
  calls.push_back({windowInfo, settings, url.ToString()});
  switch (creationMode) {
    case fake::Creation::kRefuse: return false;
    case fake::Creation::kHold: held.push_back(client); return true;
    case fake::Creation::kCreate: break;
  }
  // createFor takes creationMutex itself, and a std::mutex must not be locked twice by one thread.
  lock.unlock();
  createFor(client);
  return true;
}

namespace fake {

int keptFrames() { return kept; }

void startUiThread() {
  UiThread& t = ui();
  // uiLoop needs this mutex first, so id is set before the first task can run.
  std::lock_guard<std::mutex> lock(t.mutex);
  t.running = true;
  t.thread = std::thread(uiLoop);
  t.id = t.thread.get_id();
}

void stopUiThread() {
  UiThread& t = ui();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    t.running = false;
    t.wake.notify_one();
  }
  // Joined before creationMutex is taken, as the remaining tasks may need that mutex to finish.
  t.thread.join();
  std::lock_guard<std::mutex> lock(creationMutex);
  calls.clear();
  held.clear();
  last = nullptr;
  creationMode = Creation::kCreate;
}

void runOnUiThread(const std::function<void()>& fn) {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  post([&] {
    fn();
    // The notification is sent under the lock because m and cv live on the waiter's stack: the
    // waiter cannot return and destroy them before the lock is released. The UI thread must be
    // running, and the caller must not be on it.
    std::lock_guard<std::mutex> lock(m);
    done = true;
    cv.notify_one();
  });
  std::unique_lock<std::mutex> lock(m);
  cv.wait(lock, [&] { return done; });
}

std::function<void()> blockUiThread() {
  // Shared by the task and the returned function, so whichever finishes last frees them. Opening
  // the gate before the task reaches its wait works too, as the wait checks the flag first.
  auto gate = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
  auto open = std::make_shared<bool>(false);
  post([gate, open] {
    std::unique_lock<std::mutex> lock(gate->first);
    gate->second.wait(lock, [&] { return *open; });
  });
  return [gate, open] {
    std::lock_guard<std::mutex> lock(gate->first);
    *open = true;
    gate->second.notify_one();
  };
}

void setCreation(Creation mode) {
  std::lock_guard<std::mutex> lock(creationMutex);
  creationMode = mode;
}

std::vector<CreateCall> createCalls() {
  std::lock_guard<std::mutex> lock(creationMutex);
  return calls;
}

CefRefPtr<FakeBrowser> lastBrowser() {
  std::lock_guard<std::mutex> lock(creationMutex);
  return last;
}

void releaseHeldCreations() {
  std::vector<CefRefPtr<CefClient>> clients;
  {
    std::lock_guard<std::mutex> lock(creationMutex);
    // Taken out under the lock and created after it, because createFor locks the same mutex.
    clients.swap(held);
  }
  for (auto& c : clients) createFor(c);
}

}  // namespace fake
