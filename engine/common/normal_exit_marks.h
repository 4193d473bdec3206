// How a web process that ends normally (exit(): a page's window.closeTab, or WebKit's own
// shutdown of the process) tells the UI process so. WebKit reports that end exactly as it
// reports a crash or a kill, and the engine reports only the ends that were not asked for,
// as CEF does. Before it ends, such a process leaves an empty file named by the page id of
// each of its pages in the folder that the UI process names in kNormalExitMarksVariable.
#ifndef NEMBRA_ENGINE_COMMON_NORMAL_EXIT_MARKS_H_
#define NEMBRA_ENGINE_COMMON_NORMAL_EXIT_MARKS_H_

#include <cstdint>
#include <string>

namespace Nembra::engine {

inline constexpr char kNormalExitMarksVariable[] = "NEMBRA_NORMAL_EXIT_MARKS";

inline std::string normalExitMarkPath(const std::string& folder, uint64_t pageId) {
  return folder + "/" + std::to_string(pageId);
}

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_COMMON_NORMAL_EXIT_MARKS_H_
