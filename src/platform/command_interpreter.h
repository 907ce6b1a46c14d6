// CommandInterpreter: our own tiny command interpreter. It carries out exactly
// the command lines the programs issue (IF [NOT] EXIST name command, CD, a drive
// change "D:", COPY a b, DEL name, NAME.EXE tail) against the drive map, and
// opens the interactive shell for the DOS window. Programs are started with an
// argument vector; no text is ever handed to a host shell to parse.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

class DosFiles;
class TextScreen;

// Starts host programs; the backend hands the terminal over and takes it back.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Runs the program and waits for it. `args` are the arguments after the
  // program's name. Returns false when it cannot be started.
  virtual bool run(const std::string& hostExecutable, const std::vector<std::string>& args,
                   const std::string& hostWorkingDir) = 0;
  // The interactive shell of the DOS window, in the given host directory.
  virtual void runShell(const std::string& hostWorkingDir) = 0;
  // Exit status of the last program run (128 + the signal when one ended it).
  virtual int lastExitStatus() const { return 0; }
};

class CommandInterpreter {
 public:
  // siblingDir: where vntmain, taxmod8 and taxmod9 live on the host.
  CommandInterpreter(DosFiles& files, TextScreen& screen, ProcessLauncher& launcher,
                     std::string siblingDir);

  // Runs one command line; failures are never thrown. What COPY reports and
  // "Bad command or file name" for a program that cannot be found appear on
  // the screen at the cursor, as the programs expect; the other messages (a
  // drive or directory that is not there, DEL's, a syntax error) are kept in
  // notes() and never drawn over the program's screen.
  void run(std::string_view commandLine);
  // The messages kept off the screen, oldest first (the last few only).
  const std::vector<std::string>& notes() const { return notes_; }
  // Starts NAME.EXE directly; returns false when it cannot be found or started.
  bool startProgram(std::string_view name, std::string_view tail);
  // Exit status of the program started last (the restart after an
  // installation passes it on as the status of the whole run).
  int lastExitStatus() const { return launcher_.lastExitStatus(); }
  // The DOS window: the user's shell in the host directory of the current DOS
  // directory.
  void interactive();

  // Host executable for a DOS program name ("TAXMOD8.EXE" -> sibling taxmod8;
  // "CONSULT.EXE" -> program directory, then PATH). Empty when not found.
  std::string locate(std::string_view programName) const;

 private:
  void say(std::string_view line);
  void note(std::string_view line);
  void runIf(std::string_view rest);
  bool fileExists(std::string_view name) const;
  void changeDirectory(std::string_view target);
  void copy(std::string_view rest);
  void del(std::string_view rest);
  std::string childDirectory();
  DosFiles& files_;
  TextScreen& screen_;
  ProcessLauncher& launcher_;
  std::string siblingDir_;
  std::vector<std::string> notes_;
};

// Splits a command tail at blanks into arguments (programs join them again).
std::vector<std::string> splitTail(std::string_view tail);

}  // namespace vnt
