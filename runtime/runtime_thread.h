// The RuntimeThread: the one thread that starts the engine, runs its UI loop (TID_UI) for
// the rest of the process and shuts it down if that loop is ever told to quit.
#ifndef NEMBRA_RUNTIME_RUNTIME_THREAD_H_
#define NEMBRA_RUNTIME_RUNTIME_THREAD_H_

namespace Nembra {

// The module entry's detach step: lets go of the thread object. A thread object that still
// stands for a running thread is left allocated, since destroying it would end the process.
void releaseRuntimeThreadObject();

}  // namespace Nembra

#endif  // NEMBRA_RUNTIME_RUNTIME_THREAD_H_
