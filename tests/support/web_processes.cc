/*
 * Finds web processes by reading the stat line of each numbered /proc entry and keeping those
 * named WPEWebProcess whose parent is this process.
 */
#include "tests/support/web_processes.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Nembra::test {

std::set<pid_t> webProcesses() {
  std::set<pid_t> pids;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    pid_t pid = atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos || line.find("(WPEWebProcess)") == std::string::npos) continue;
    // In "12 (WPEWebProcess) S 345" the last ')' is at 17, the state at 19 and the parent's pid at
    // 21.
    if (line.compare(close + 2, 1, "Z") != 0 && atoi(line.c_str() + close + 4) == getpid()) pids.insert(pid);
  }
  if (proc) closedir(proc);
  return pids;
}

pid_t newestWebProcess() {
  const std::set<pid_t> pids = webProcesses();
  return pids.empty() ? 0 : *pids.rbegin();
}

}  // namespace Nembra::test
