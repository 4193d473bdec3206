// The entry of the engine's child processes, exported under its C++ (decorated) name, which
// the host module looks up.
#ifndef NEMBRA_RUNTIME_CHILD_PROCESS_H_
#define NEMBRA_RUNTIME_CHILD_PROCESS_H_

// Their exit code, or -1 for a process that is none.
int manageChildProcess();

#endif  // NEMBRA_RUNTIME_CHILD_PROCESS_H_
