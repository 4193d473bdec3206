#include "tabs/tab_handles.h"

#include <mutex>
#include <unordered_set>

#include "tabs/gl_tab_client.h"

namespace Nembra {

namespace {

struct Handles {
  std::mutex mutex;
  std::unordered_set<int64_t> issued;  // guarded by mutex
};

Handles& handles() {
  // Never destroyed: natives may still run on other threads while the process exits.
  static Handles* instance = new Handles;
  return *instance;
}

int64_t handleOf(GLTabClient* tab) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(tab)); }

GLTabClient* tabAt(int64_t handle) { return reinterpret_cast<GLTabClient*>(static_cast<intptr_t>(handle)); }

}  // namespace

void issueTabHandle(GLTabClient* tab) {
  std::lock_guard<std::mutex> lock(handles().mutex);
  handles().issued.insert(handleOf(tab));
}

CefRefPtr<GLTabClient> tabOfHandle(int64_t handle) {
  std::lock_guard<std::mutex> lock(handles().mutex);
  // The Java side's reference keeps an issued tab alive while the lock is held.
  if (!handles().issued.count(handle)) return nullptr;
  return CefRefPtr<GLTabClient>(tabAt(handle));
}

GLTabClient* takeTabHandle(int64_t handle) {
  std::lock_guard<std::mutex> lock(handles().mutex);
  if (!handles().issued.erase(handle)) return nullptr;
  return tabAt(handle);
}

}  // namespace Nembra
