// The RuntimeThread: the one thread that starts the engine, runs its UI loop (TID_UI) for
// the rest of the process and shuts it down if that loop is ever told to quit. Its entry
// points are exported under their C++ (decorated) names.
#ifndef NEMBRA_RUNTIME_RUNTIME_THREAD_H_
#define NEMBRA_RUNTIME_RUNTIME_THREAD_H_

namespace Nembra {

class App;

// The module entry's detach step: lets go of the thread object. A thread object that still
// stands for a running thread is left allocated, since destroying it would end the process.
void releaseRuntimeThreadObject();

}  // namespace Nembra

// Starts the RuntimeThread and returns once CefInitialize has returned on it. A call after
// the first returns at once. Throws std::system_error when the thread cannot be created.
void initializeCEF();
// Joins the RuntimeThread; returns at once before initializeCEF. Throws std::system_error:
// invalid_argument after a completed join, resource_deadlock_would_occur on the RuntimeThread.
void waitForMainThread();
// The browser process's App while the runtime runs, else null. No reference is taken.
Nembra::App* getApp();

#endif  // NEMBRA_RUNTIME_RUNTIME_THREAD_H_
