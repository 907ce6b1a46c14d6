// A pseudo-terminal for the terminal backend's tests: the program runs in a
// child on the pty's slave side (its session leader), the test plays the
// terminal on the master side and reads the child's reports from a pipe.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/services.h"

namespace vnt::test {

constexpr char kSetUp[] = "\x1b[?1049h";
constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

// Reports from the child, one line each.
inline void report(int fd, const std::string& line) {
  std::string l = line + "\n";
  ssize_t ignored = write(fd, l.data(), l.size());
  (void)ignored;
}

inline std::string ttyMode() {
  struct termios t{};
  tcgetattr(STDIN_FILENO, &t);
  return std::string((t.c_lflag & ICANON) ? "icanon" : "-icanon") + ((t.c_lflag & ECHO) ? " echo" : " -echo");
}

inline std::string describe(const std::string& k) {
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
    if (master_ >= 0) close(master_);
    close(reports_);
  }
  // The terminal goes away (the window is closed): the kernel hangs up the tty.
  void hangUp() {
    close(master_);
    master_ = -1;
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

}  // namespace vnt::test
