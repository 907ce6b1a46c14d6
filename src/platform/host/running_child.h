// The child program that has the terminal, as the signal handlers see it:
// when the advisor is told to end while a child runs, the child is told too,
// given a moment, and then ended, so no program outlives the one that
// started it holding the terminal.
#pragma once
#include <sys/types.h>

namespace vnt {

// Set by the launcher around a child's run (0: none).
void setRunningChild(pid_t pid);
pid_t runningChild();

// From a signal handler (async-signal-safe): passes `sig` on to the running
// child, waits for it to end (a shell that ignores it gets a hang-up), and
// ends it for good when it will not; the child is reaped. No-op without one.
void endRunningChild(int sig);

}  // namespace vnt
