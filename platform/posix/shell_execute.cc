// ShellExecuteA over xdg-open. The file is xdg-open's one and only argument: no shell ever
// parses it, so no character in it can change what runs.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <system_error>
#include <thread>

#include "windows.h"

extern char** environ;

namespace {

// Windows' answers: above 32 means started; at most 32 is the reason it could not start.
constexpr intptr_t kStarted = 42;
constexpr intptr_t kFileNotFound = 2;
constexpr intptr_t kAccessDenied = 5;
constexpr intptr_t kOutOfMemory = 8;

HINSTANCE shellResult(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

intptr_t shellErrorFor(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return kAccessDenied;
    case ENOMEM:
    case EAGAIN:
      return kOutOfMemory;
    default:
      return kFileNotFound;
  }
}

// The child starts clean: default signal dispositions, nothing blocked, none of our
// descriptors (a web process's IPC sockets must not outlive it in a browser it starts).
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;

  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

// Nobody waits for xdg-open; a detached waiter reaps it so it never stays a zombie.
void reapInBackground(pid_t child) {
  try {
    std::thread([child] {
      int status;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without a waiter the child stays a zombie until this process ends.
  }
}

}  // namespace

// Only the file is passed on: xdg-open knows no verbs, parameters or directories, and it
// shows what it opens in the handler's own window.
HINSTANCE ShellExecuteA(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, int) {
  if (!file) return shellResult(kFileNotFound);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(file), nullptr};
  SpawnSetup setup;
  pid_t child = 0;
  int error = posix_spawnp(&child, program, &setup.actions, &setup.attributes, argv, environ);
  if (error != 0) return shellResult(shellErrorFor(error));
  reapInBackground(child);
  return shellResult(kStarted);
}
