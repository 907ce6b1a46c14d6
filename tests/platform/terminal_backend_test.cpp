// TerminalBackend on a real pseudo-terminal: the program runs in a child on
// the pty's slave side, the test plays the terminal on the master side. It
// checks that every way out (normal end, SIGTERM, a crash, Ctrl-Z) leaves the
// tty sane, that keys arrive decoded, and the small-terminal notice.
#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace vnt {
namespace {

constexpr char kSetUp[] = "\x1b[?1049h";
constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

// Reports from the child, one line each.
void report(int fd, const std::string& line) {
  std::string l = line + "\n";
  ssize_t ignored = write(fd, l.data(), l.size());
  (void)ignored;
}

std::string ttyMode() {
  struct termios t{};
  tcgetattr(STDIN_FILENO, &t);
  return std::string((t.c_lflag & ICANON) ? "icanon" : "-icanon") + ((t.c_lflag & ECHO) ? " echo" : " -echo");
}

std::string describe(const std::string& k) {
  if (key::isExtended(k)) return "ext" + std::to_string(key::scanOf(k));
  return "chr" + std::to_string(static_cast<unsigned char>(k[0]));
}

class Pty {
 public:
  using Body = std::function<int(int reportFd)>;

  // An exception escaping the child's body ends the child the way an
  // uncaught exception ends a program (std::terminate), never back in gtest.
  static int run(const Body& body, int reportFd) noexcept { return body(reportFd); }

  Pty(int cols, int rows, const Body& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    struct winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) {
      close(fds[0]);
      struct rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);  // the crash tests leave no core files
      _exit(run(body, fds[1]));
    }
    close(fds[1]);
    reports_ = fds[0];
  }
  ~Pty() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(reports_);
  }

  // Reads terminal output until `needle` appears after position `from`.
  bool waitForOutput(std::string_view needle, std::size_t from = 0, int timeoutMs = 3000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (output_.find(needle, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (!readSome(50)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The next line the child reported ("" on timeout).
  std::string nextReport(int timeoutMs = 3000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (reportBuffer_.find('\n') == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return "";
      readSome(0);  // keep the pty drained so the child never blocks writing
      struct pollfd p{reports_, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        char buf[256];
        ssize_t n = read(reports_, buf, sizeof buf);
        if (n <= 0) return "";
        reportBuffer_.append(buf, static_cast<std::size_t>(n));
      }
    }
    std::size_t nl = reportBuffer_.find('\n');
    std::string line = reportBuffer_.substr(0, nl);
    reportBuffer_.erase(0, nl + 1);
    return line;
  }
  void type(std::string_view bytes) {
    ssize_t ignored = write(master_, bytes.data(), bytes.size());
    (void)ignored;
  }
  void resize(int cols, int rows) {
    struct winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the foreground job
  }
  int waitExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    while (readSome(20)) {
    }
    return status;
  }
  bool ttyIsCooked() {
    struct termios t{};
    tcgetattr(master_, &t);
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG);
  }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }

 private:
  bool readSome(int timeoutMs) {
    struct pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
    char buf[8192];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1, reports_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string output_, reportBuffer_;
};

// The child's usual start: a screen with a word on it, shown.
struct Program {
  Program() : backend(screen, TerminalOptions{}) {
    screen.printAt(5, 10, "HELLO");
    backend.present(screen);
  }
  TextScreen screen;
  TerminalBackend backend;
};

TEST(TerminalBackend, NormalEndRestoresTheTty) {
  Pty pty(80, 25, [](int out) {
    {
      Program p;
      report(out, ttyMode());
    }
    report(out, ttyMode());
    return 0;
  });
  EXPECT_EQ(pty.nextReport(), "-icanon -echo");
  EXPECT_EQ(pty.nextReport(), "icanon echo");
  int status = pty.waitExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string& out = pty.output();
  std::size_t setUp = out.find(kSetUp);
  ASSERT_NE(setUp, std::string::npos);
  EXPECT_NE(out.find("HELLO", setUp), std::string::npos);
  EXPECT_NE(out.find(kRestore, out.find("HELLO")), std::string::npos);
}

TEST(TerminalBackend, KeysArriveDecodedAndCtrlCIsAKey) {
  Pty pty(80, 25, [](int out) {
    Program p;
    report(out, "ready");
    for (int i = 0; i < 5; ++i) report(out, describe(p.backend.waitKey()));
    return 0;
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.type("\x1b[1;5A");
  EXPECT_EQ(pty.nextReport(), "ext72");
  pty.type("\x03");
  EXPECT_EQ(pty.nextReport(), "chr3") << "Ctrl-C must not end the program";
  pty.type("\x1bOP\x7f");
  EXPECT_EQ(pty.nextReport(), "ext59");
  EXPECT_EQ(pty.nextReport(), "chr8");
  pty.type("\x1b");  // a lone Esc comes through after the short timeout
  EXPECT_EQ(pty.nextReport(500), "chr27");
  int status = pty.waitExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TerminalBackend, FatalSignalsRestoreTheTtyAndStillEndTheProgram) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT}) {
    Pty pty(80, 25, [](int out) -> int {
      Program p;
      report(out, "ready");
      for (;;) pause();
    });
    ASSERT_EQ(pty.nextReport(), "ready") << strsignal(sig);
    ASSERT_FALSE(pty.ttyIsCooked());
    kill(pty.pid(), sig);
    int status = pty.waitExit();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig);
    EXPECT_TRUE(pty.ttyIsCooked()) << strsignal(sig);
    EXPECT_NE(pty.output().find(kRestore), std::string::npos) << strsignal(sig);
  }
}

TEST(TerminalBackend, UncaughtExceptionRestoresTheTty) {
  Pty pty(80, 25, [](int out) -> int {
    Program p;
    report(out, "ready");
    throw std::runtime_error("unexpected");
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.waitExit();
  EXPECT_TRUE(pty.ttyIsCooked());
}

TEST(TerminalBackend, ExitWithoutUnwindingRestoresTheTty) {
  Pty pty(80, 25, [](int out) -> int {
    // Never destroyed: exit() must still restore. Kept in a static so a leak
    // checker sees it reachable.
    static Program* never = nullptr;
    never = new Program;
    (void)never;
    report(out, "ready");
    std::exit(4);
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  int status = pty.waitExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4);
  EXPECT_TRUE(pty.ttyIsCooked());
}

TEST(TerminalBackend, SuspendHandsOverACookedTtyAndDropsTypeahead) {
  Pty pty(80, 25, [](int out) {
    Program p;
    report(out, "ready");
    p.backend.wait(0.2);  // keys typed now stay queued...
    p.backend.suspend();  // ...until the terminal is handed over
    report(out, ttyMode());
    p.backend.resume();
    report(out, ttyMode());
    report(out, "after:" + describe(p.backend.waitKey()));
    return 0;
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.type("abc");
  EXPECT_EQ(pty.nextReport(), "icanon echo");
  EXPECT_EQ(pty.nextReport(), "-icanon -echo");
  ASSERT_TRUE(pty.waitForOutput(kRestore));
  EXPECT_TRUE(pty.waitForOutput("HELLO", pty.output().find(kRestore))) << "resume redraws the screen";
  pty.type("z");
  EXPECT_EQ(pty.nextReport(), "after:chr122");
  pty.waitExit();
}

TEST(TerminalBackend, TheShellWindowKeepsTheProgramsScreen) {
  Pty pty(80, 25, [](int out) {
    Program p;
    p.screen.color(16, 7);
    p.screen.printAt(10, 21, "Exit");
    p.screen.locate(11, 1);
    p.backend.present(p.screen);
    report(out, "ready");
    p.backend.suspendForShell();
    report(out, ttyMode());
    p.backend.resume();
    report(out, ttyMode());
    return 0;
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  const std::size_t mark = pty.output().size();
  EXPECT_EQ(pty.nextReport(), "icanon echo");
  ASSERT_TRUE(pty.waitForOutput("\x1b[11;1H", mark)) << "the shell goes on at the program's cursor";
  EXPECT_EQ(pty.nextReport(), "-icanon -echo");
  const std::size_t cursorAt = pty.output().find("\x1b[11;1H", mark);
  const std::string handOver = pty.output().substr(mark, cursorAt - mark);
  EXPECT_EQ(handOver.find("\x1b[?1049l"), std::string::npos) << "the program's screen stays";
  pty.waitExit();
}

TEST(TerminalBackend, SmallTerminalShowsANoticeUntilEnlarged) {
  Pty pty(60, 20, [](int out) {
    Program p;
    report(out, "ready");
    report(out, describe(p.backend.waitKey()));
    // The Ctrl-C question: the notice shows it and its answer comes through.
    p.backend.setQuitQuestionOpen(true);
    p.backend.present(p.screen);
    report(out, "asking");
    report(out, describe(p.backend.waitKey()));
    p.backend.setQuitQuestionOpen(false);
    report(out, describe(p.backend.waitKey()));
    return 0;
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  ASSERT_TRUE(pty.waitForOutput("this one is 60 x 20."));
  EXPECT_EQ(pty.output().find("HELLO"), std::string::npos);
  pty.type("k\x1b[A\x03");
  EXPECT_EQ(pty.nextReport(), "chr3") << "keys typed behind the notice are dropped, Ctrl-C is not";
  ASSERT_EQ(pty.nextReport(), "asking");
  EXPECT_TRUE(pty.waitForOutput("END VENTORA NOW? [Y/N]"));
  pty.type("n");
  EXPECT_EQ(pty.nextReport(), "chr110") << "the answer to the question is read";
  std::size_t mark = pty.output().size();
  pty.resize(100, 30);
  EXPECT_TRUE(pty.waitForOutput("HELLO", mark)) << "a full redraw once the window is large enough";
  pty.type("q");
  EXPECT_EQ(pty.nextReport(), "chr113");
  pty.waitExit();
}

TEST(TerminalBackend, BlinkingTextIsToggledFromTheClock) {
  Pty pty(80, 25, [](int out) {
    Program p;
    p.screen.color(16 + 14, 1);
    p.screen.printAt(7, 30, "BLINK");
    p.backend.wait(1.2);
    report(out, "done");
    return 0;
  });
  ASSERT_EQ(pty.nextReport(), "done");
  pty.waitExit();
  // The writer sends a cell only when it changes, so each time the text is
  // sent again it was hidden in between: 1.2 s hold two or three shown phases.
  const std::string& out = pty.output();
  int shown = 0;
  for (std::size_t at = out.find("BLINK"); at != std::string::npos; at = out.find("BLINK", at + 1)) ++shown;
  EXPECT_GE(shown, 2);
  EXPECT_LE(shown, 3) << "about two blinks a second, not a frame per wake-up";
}

TEST(TerminalBackend, CtrlZStopRestoresAndContinueSetsUpAgain) {
  // The program runs as a job in its own process group under a tiny "shell"
  // (the pty's session leader), as it would under bash; a stop signal only
  // stops a process group that a shell could continue.
  Pty pty(80, 25, [](int out) {
    pid_t job = fork();
    if (job == 0) {
      // Take the terminal as a shell's job does before touching its modes.
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      {
        Program p;
        report(out, "ready");
        report(out, describe(p.backend.waitKey()));
      }
      _exit(0);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    report(out, "job " + std::to_string(job));
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    report(out, WIFSTOPPED(status) ? "stopped " + ttyMode() : "not stopped");
    kill(job, SIGCONT);
    waitpid(job, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  });
  std::string job = pty.nextReport();
  ASSERT_EQ(job.rfind("job ", 0), 0u);
  pid_t jobPid = std::stoi(job.substr(4));
  ASSERT_EQ(pty.nextReport(), "ready");
  std::size_t before = pty.output().size();
  kill(jobPid, SIGTSTP);
  EXPECT_EQ(pty.nextReport(), "stopped icanon echo");
  ASSERT_TRUE(pty.waitForOutput(kRestore, before));
  std::size_t restored = pty.output().find(kRestore, before);
  ASSERT_TRUE(pty.waitForOutput(kSetUp, restored)) << "set up again after SIGCONT";
  EXPECT_TRUE(pty.waitForOutput("HELLO", restored)) << "and everything redrawn";
  pty.type("x");
  EXPECT_EQ(pty.nextReport(), "chr120");
  int status = pty.waitExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(pty.ttyIsCooked());
}

}  // namespace
}  // namespace vnt
