// The UI-process side of engine/common/normal_exit_marks.h.
#ifndef NEMBRA_ENGINE_WPE_NORMAL_EXITS_H_
#define NEMBRA_ENGINE_WPE_NORMAL_EXITS_H_

#include <cstdint>

namespace Nembra::engine {

class EngineEnvironment;

// Makes the private folder for the marks (removed with them at exit) and names it for the web
// processes. UI thread, once, before the environment is applied.
void prepareNormalExitMarks(EngineEnvironment& environment);

// True when the page's web process has just ended normally; forgets the mark. UI thread.
bool takeNormalExitMark(uint64_t pageId);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_NORMAL_EXITS_H_
