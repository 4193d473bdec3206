// The web-process side of engine/common/normal_exit_marks.h.
#ifndef NEMBRA_ENGINE_WEBPROCESS_NORMAL_EXIT_MARKS_H_
#define NEMBRA_ENGINE_WEBPROCESS_NORMAL_EXIT_MARKS_H_

#include "webprocess/web_process_extension.h"

namespace Nembra::engine {

// Records the extension's pages and marks them all when the process exits normally. Main
// thread, once, before the first page is created.
void markPagesOnNormalExit(WebProcessExtension* extension);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_NORMAL_EXIT_MARKS_H_
