/*
 * Records what a program hands to xdg-open by putting a shell script of that name first on PATH.
 * The constructor makes a temporary folder with the script, each started script leaves one file
 * there, and calls() polls the folder and parses the files. PATH and the record variable belong to
 * the whole process, so the object must exist before the code under test starts a child. The
 * destructor restores PATH and deletes the folder.
 */
#include "recording_opener.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Writes every argument NUL-terminated, then renames the file so that readers see whole calls.
constexpr const char kScript[] =
    "#!/bin/sh\n"
    "out=\"$NEMBRA_OPENER_RECORD/$$\"\n"
    "printf '%s\\0' \"$@\" > \"$out.part\"\n"
    "mv \"$out.part\" \"$out.call\"\n";

std::vector<std::string> readCall(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> args;
  std::string text = bytes.str();
  // For "a\0b\0" the ends are 1 and 3, giving "a" and "b"; the search from 4 finds nothing and
  // stops. Empty arguments are kept.
  for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
    args.push_back(text.substr(start, end - start));
  return args;
}

std::vector<std::string> callFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      // Skips the ".part" files, which may still be half written.
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".call") == 0) files.push_back(folder + "/" + name);
    }
    closedir(dir);
  }
  return files;
}

}  // namespace

RecordingOpener::RecordingOpener() {
  // An array, not a pointer to a literal, because mkdtemp writes the final name into it.
  char pattern[] = "/tmp/nembra-opener-XXXXXX";
  folder_ = mkdtemp(pattern);
  mkdir((folder_ + "/bin").c_str(), 0755);
  mkdir((folder_ + "/empty").c_str(), 0755);
  std::string script = folder_ + "/bin/xdg-open";
  // The temporary stream closes at the end of this statement, so the script is complete before
  // anyone runs it.
  std::ofstream(script) << kScript;
  chmod(script.c_str(), 0755);
  const char* path = getenv("PATH");
  oldPath_ = path ? path : "/usr/bin:/bin";
  // The old folders stay behind the new one because the script itself needs mv.
  setenv("PATH", (folder_ + "/bin:" + oldPath_).c_str(), 1);
  setenv("NEMBRA_OPENER_RECORD", folder_.c_str(), 1);
}

RecordingOpener::~RecordingOpener() {
  setenv("PATH", oldPath_.c_str(), 1);
  std::system(("rm -rf '" + folder_ + "'").c_str());
}

void RecordingOpener::hide() { setenv("PATH", (folder_ + "/empty").c_str(), 1); }

std::vector<std::vector<std::string>> RecordingOpener::calls(size_t count, int timeoutMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // A timeout is no error: the caller gets the calls found so far. A count of 0 never waits.
  while (callFiles(folder_).size() < count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::vector<std::vector<std::string>> result;
  for (const std::string& file : callFiles(folder_)) result.push_back(readCall(file));
  return result;
}
