// The web context and its private web-process module folder. Each case starts the engine in a
// child process, so that the folder's removal at that process's exit can be seen.
#include <glib.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "wpe/ui_thread.h"
#include "wpe/web_context.h"
#include "wpe/webkit_api.h"

namespace {

std::vector<std::string> entries(const std::string& directory) {
  std::vector<std::string> names;
  if (GDir* dir = g_dir_open(directory.c_str(), 0, nullptr)) {
    while (const char* name = g_dir_read_name(dir)) names.push_back(name);
    g_dir_close(dir);
  }
  return names;
}

std::string linkTarget(const std::string& path) {
  char target[PATH_MAX];
  ssize_t length = readlink(path.c_str(), target, sizeof(target));
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// What a child that started the engine reports, read while it still runs.
struct ChildReport {
  std::string directory;
  bool contextReady = false;
};

// Starts the engine in a child with this module path; calls whileRunning with the child's
// report, then lets it exit and returns its exit status.
template <typename Check>
int inChildEngine(const std::string& modulePath, Check whileRunning) {
  int report[2], proceed[2];
  if (pipe(report) != 0 || pipe(proceed) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    CefSettings settings;
    settings.no_sandbox = 1;
    settings.browser_subprocess_path = modulePath;
    bool started = CefInitialize(CefMainArgs(), settings, nullptr, nullptr);
    WebKitWebContext* context = Nembra::engine::webContext();
    bool ready = started && context && Nembra::engine::keepsNothingOnDisk(context) &&
                 !Nembra::engine::sandboxEnabled(context);
    std::string line = std::string(ready ? "1" : "0") + Nembra::engine::webProcessModuleDirectory() + "\n";
    (void)!write(report[1], line.data(), line.size());
    char go;
    (void)!read(proceed[0], &go, 1);
    exit(0);  // the normal exit path, whose handlers remove the folder
  }
  close(report[1]);
  close(proceed[0]);
  std::string line;
  char c;
  while (read(report[0], &c, 1) == 1 && c != '\n') line += c;
  ChildReport childReport{line.empty() ? std::string() : line.substr(1), !line.empty() && line[0] == '1'};
  whileRunning(childReport);
  (void)!write(proceed[1], "x", 1);
  int status = 0;
  waitpid(child, &status, 0);
  close(report[0]);
  close(proceed[1]);
  return status;
}

TEST(WebContext, WebProcessSeesOnlyTheModuleInAFolderThatGoesAtExit) {
  char scratch[] = "/tmp/nembra-test-XXXXXX";
  ASSERT_TRUE(mkdtemp(scratch));
  const std::string module = std::string(scratch) + "/SomeHost.so";
  std::ofstream(module) << "module";
  // The library lies beside the module: it must not be in the folder the web process reads.
  std::ofstream(std::string(scratch) + "/libnembra.so") << "library";
  char resolved[PATH_MAX];
  ASSERT_TRUE(realpath(module.c_str(), resolved));

  std::string folder;
  int status = inChildEngine(module, [&](const ChildReport& report) {
    EXPECT_TRUE(report.contextReady);
    folder = report.directory;
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(entries(folder), std::vector<std::string>{"NembraHost.so"});
    EXPECT_EQ(linkTarget(folder + "/NembraHost.so"), resolved);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(folder.empty() || exists(folder)) << folder << " outlived the process";

  remove((std::string(scratch) + "/libnembra.so").c_str());
  remove(module.c_str());
  rmdir(scratch);
}

TEST(WebContext, NoModuleFolderWithoutAModule) {
  for (const char* module : {"", "/nonexistent/NembraHost.so"}) {
    int status = inChildEngine(module, [&](const ChildReport& report) {
      EXPECT_TRUE(report.contextReady) << module;
      EXPECT_EQ(report.directory, "") << module;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << module;
  }
}

}  // namespace
