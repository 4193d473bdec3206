#include "wpe/normal_exits.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>

#include "common/normal_exit_marks.h"
#include "wpe/engine_environment.h"

namespace Nembra::engine {
namespace {

// A mark older than this was left by another process of the page, one that WebKit retired
// normally when the page moved to a new process; it says nothing of the process that ended now.
constexpr time_t kFreshMarkSeconds = 5;

// Written once on the UI thread before any web process starts; on the heap and never freed,
// because the exit handler that empties it runs while the UI thread may still be running.
std::string* marksFolder = nullptr;

void removeMarksFolder() {
  GDir* dir = g_dir_open(marksFolder->c_str(), 0, nullptr);
  if (!dir) return;
  while (const char* name = g_dir_read_name(dir)) g_unlink((*marksFolder + "/" + name).c_str());
  g_dir_close(dir);
  g_rmdir(marksFolder->c_str());
}

}  // namespace

void prepareNormalExitMarks(EngineEnvironment& environment) {
  if (marksFolder) return;
  gchar* folder = g_dir_make_tmp("nembra-exits-XXXXXX", nullptr);
  if (!folder) return;
  marksFolder = new std::string(folder);
  g_free(folder);
  atexit(removeMarksFolder);
  environment.set(kNormalExitMarksVariable, *marksFolder);
}

bool takeNormalExitMark(uint64_t pageId) {
  if (!marksFolder) return false;
  const std::string path = normalExitMarkPath(*marksFolder, pageId);
  struct stat mark {};
  if (stat(path.c_str(), &mark) != 0) return false;
  g_unlink(path.c_str());
  return time(nullptr) - mark.st_mtime <= kFreshMarkSeconds;
}

}  // namespace Nembra::engine
