// The library's exported functions, under their C++ (decorated) names.
#ifndef NEMBRA_RUNTIME_EXPORTS_H_
#define NEMBRA_RUNTIME_EXPORTS_H_

namespace Nembra {
class App;
}

// Starts the RuntimeThread and returns once CefInitialize has returned on it. A call after
// the first returns at once. Throws std::system_error when the thread cannot be created.
void initializeCEF();
// Joins the RuntimeThread; returns at once before initializeCEF. Throws std::system_error:
// invalid_argument after a completed join, resource_deadlock_would_occur on the RuntimeThread.
void waitForMainThread();
// The browser process's App while the runtime runs, else null. No reference is taken.
Nembra::App* getApp();
// Entry of the engine's child processes: their exit code, or -1 for a process that is none.
int manageChildProcess();

#endif  // NEMBRA_RUNTIME_EXPORTS_H_
