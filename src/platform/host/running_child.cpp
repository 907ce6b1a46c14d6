// The running child and how a signal handler ends it: kill(), waitpid() with
// WNOHANG and poll() as a sleep are all async-signal-safe.
#include "platform/host/running_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>

namespace vnt {
namespace {

volatile sig_atomic_t gChild = 0;

long nowMs() {
  struct timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Whether the child ended (and was reaped) within `ms`.
bool endedWithin(pid_t pid, long ms) {
  const long deadline = nowMs() + ms;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || r < 0) return true;  // reaped, or not ours any more
    if (nowMs() >= deadline) return false;
    poll(nullptr, 0, 5);
  }
}

}  // namespace

void setRunningChild(pid_t pid) { gChild = static_cast<sig_atomic_t>(pid); }
pid_t runningChild() { return static_cast<pid_t>(gChild); }

void endRunningChild(int sig) {
  const pid_t pid = static_cast<pid_t>(gChild);
  if (pid <= 0) return;
  gChild = 0;
  // A stopped child would never see the signal.
  kill(pid, sig);
  kill(pid, SIGCONT);
  if (endedWithin(pid, 500)) return;
  // An interactive shell ignores TERM and INT; a hang-up ends it and its jobs.
  if (sig != SIGHUP) {
    kill(pid, SIGHUP);
    if (endedWithin(pid, 250)) return;
  }
  kill(pid, SIGKILL);
  endedWithin(pid, 1000);
}

}  // namespace vnt
