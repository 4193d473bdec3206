#include "webprocess/normal_exit_marks.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/normal_exit_marks.h"

namespace Nembra::engine {
namespace {

// Main thread only; on the heap and never freed, since the exit handler reads them after
// static destructors may have run.
struct Marks {
  std::string folder;
  std::vector<uint64_t> pageIds;
};
Marks* marks = nullptr;

void onPageCreated(WebProcessExtension*, WebKitWebPage* page, gpointer) {
  marks->pageIds.push_back(webkit_web_page_get_id(page));
}

void writeMarks() {
  for (uint64_t id : marks->pageIds) {
    int fd = open(normalExitMarkPath(marks->folder, id).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
  }
}

}  // namespace

void markPagesOnNormalExit(WebProcessExtension* extension) {
  const char* folder = getenv(kNormalExitMarksVariable);
  if (marks || !folder || !*folder) return;
  marks = new Marks{folder, {}};
  g_signal_connect(extension, "page-created", G_CALLBACK(onPageCreated), nullptr);
  atexit(writeMarks);
}

}  // namespace Nembra::engine
