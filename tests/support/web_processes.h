// The engine's web processes among this process's children, whichever of its threads started
// them, for tests and benches that watch or end them.
#ifndef NEMBRA_TESTS_SUPPORT_WEB_PROCESSES_H_
#define NEMBRA_TESTS_SUPPORT_WEB_PROCESSES_H_

#include <sys/types.h>

#include <set>

namespace Nembra::test {

// The live ones: a zombie has ended.
std::set<pid_t> webProcesses();

// The newest live one, or 0.
pid_t newestWebProcess();

}  // namespace Nembra::test

#endif  // NEMBRA_TESTS_SUPPORT_WEB_PROCESSES_H_
