// The tiny command interpreter: the handful of command lines the programs
// issue, carried out against the drive map with the DOS file services, and
// programs started with an argument vector. The messages the programs show
// appear on the text screen at the cursor, as a DOS prompt would show them.
#include "platform/command_interpreter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/text_screen.h"

namespace vnt {
namespace {

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the first blank-separated word off `s`.
std::string_view takeWord(std::string_view& s) {
  s = trimBlanks(s);
  std::size_t end = 0;
  while (end < s.size() && !isBlank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  s = trimBlanks(s);
  return word;
}

// The programs this system is made of; they live side by side on the host.
constexpr std::array<std::string_view, 3> siblingPrograms = {"VNTMAIN", "TAXMOD8", "TAXMOD9"};

bool isSibling(std::string_view base) {
  for (auto p : siblingPrograms) {
    if (p == base) return true;
  }
  return false;
}

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program name as DOS knows it: letters, digits and the few marks DOS
// allows. Anything else (a path, a dot, a host wildcard) is no program name.
bool validProgramBase(std::string_view base) {
  if (base.empty() || base.size() > 8) return false;
  for (char c : base) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("_$~!#%&'()@^`{}-", c);
    if (!ok || c == '\0') return false;
  }
  return true;
}

// "COPY X Y" and "CD\X" both start with their keyword; a keyword is followed
// by the end, a blank, or (for CD) a backslash or a dot.
bool startsWithKeyword(std::string_view upperLine, std::string_view keyword, bool pathMayFollow) {
  if (upperLine.substr(0, keyword.size()) != keyword) return false;
  if (upperLine.size() == keyword.size()) return true;
  char next = upperLine[keyword.size()];
  return isBlank(next) || (pathMayFollow && (next == '\\' || next == '.'));
}

}  // namespace

std::vector<std::string> splitTail(std::string_view tail) {
  std::vector<std::string> args;
  while (true) {
    std::string_view word = takeWord(tail);
    if (word.empty()) break;
    args.emplace_back(word);
  }
  return args;
}

CommandInterpreter::CommandInterpreter(DosFiles& files, TextScreen& screen, ProcessLauncher& launcher,
                                       std::string siblingDir)
    : files_(files), screen_(screen), launcher_(launcher), siblingDir_(std::move(siblingDir)) {}

void CommandInterpreter::say(std::string_view line) {
  screen_.print(line);
  screen_.newLine();
}

void CommandInterpreter::note(std::string_view line) {
  constexpr std::size_t kept = 16;
  if (notes_.size() == kept) notes_.erase(notes_.begin());
  notes_.emplace_back(line);
}

void CommandInterpreter::run(std::string_view commandLine) {
  std::string_view line = trimBlanks(commandLine);
  if (line.empty()) {
    interactive();
    return;
  }
  const std::string up = upperAscii(line);

  if (startsWithKeyword(up, "IF", false)) {
    runIf(line.substr(2));
  } else if (startsWithKeyword(up, "CD", true) || startsWithKeyword(up, "CHDIR", true)) {
    changeDirectory(trimBlanks(line.substr(up[1] == 'D' ? 2 : 5)));
  } else if (up.size() == 2 && up[1] == ':' && up[0] >= 'A' && up[0] <= 'Z') {
    try {
      files_.changeDrive(up[0]);
    } catch (const DosError&) {
      note("Invalid drive specified");
    }
  } else if (startsWithKeyword(up, "COPY", false)) {
    copy(line.substr(4));
  } else if (startsWithKeyword(up, "DEL", false) || startsWithKeyword(up, "ERASE", false)) {
    del(line.substr(up[0] == 'D' ? 3 : 5));
  } else {
    std::string_view rest = line;
    std::string_view name = takeWord(rest);
    // The tail is what follows the name, blank included, as DOS hands it over.
    std::string_view tail = line.substr(name.size());
    startProgram(name, tail);
  }
}

// "IF [NOT] EXIST name command".
void CommandInterpreter::runIf(std::string_view rest) {
  std::string_view word = takeWord(rest);
  bool negate = false;
  if (upperAscii(word) == "NOT") {
    negate = true;
    word = takeWord(rest);
  }
  std::string_view name = takeWord(rest);
  if (upperAscii(word) != "EXIST" || name.empty() || rest.empty()) {
    note("Syntax error");
    return;
  }
  if (fileExists(name) != negate) run(rest);
}

// What IF EXIST sees: the user's own files, and the three programs of this
// system in C:\VNT, where the program directory is shown. The other shipped
// files are left out, so "IF EXIST X DEL X" never reaches a file it cannot
// delete.
bool CommandInterpreter::fileExists(std::string_view name) const {
  try {
    const std::string full = files_.fullPath(name);
    for (auto p : siblingPrograms) {
      if (full == "C:\\VNT\\" + std::string(p) + ".EXE") return true;
    }
    struct stat st {};
    const std::string host = files_.hostPath(name);
    return ::stat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  } catch (const DosError&) {
    return false;
  }
}

void CommandInterpreter::changeDirectory(std::string_view target) {
  if (target.empty()) {
    note(files_.currentDirectory());
    return;
  }
  try {
    files_.changeDirectory(target);
  } catch (const DosError& e) {
    note(e.code() == err::diskNotReady ? "Invalid drive specified" : "Invalid directory");
  }
}

void CommandInterpreter::copy(std::string_view rest) {
  std::string_view source = takeWord(rest);
  std::string_view dest = takeWord(rest);
  if (source.empty()) {
    say("Required parameter missing");
    return;
  }
  if (!rest.empty()) {
    say("Too many parameters - " + std::string(rest));
    return;
  }
  auto copied = [this](int n) { say("        " + std::to_string(n) + " file(s) copied"); };

  // The target is the destination itself, or the source's name inside it
  // when it is a directory (a drive alone means its current directory).
  std::string target(dest.empty() ? std::string_view(".") : dest);
  if (files_.directoryExists(target)) {
    std::string_view src = source;
    std::size_t cut = src.find_last_of("\\:");
    std::string baseName(cut == std::string_view::npos ? src : src.substr(cut + 1));
    char last = target.back();
    target += (last == '\\' || last == ':') ? baseName : "\\" + baseName;
  }

  std::string bytes;
  try {
    if (files_.fullPath(source) == files_.fullPath(target)) {
      say("File cannot be copied onto itself");
      copied(0);
      return;
    }
    bytes = files_.readAll(source);
  } catch (const DosError&) {
    say("File not found - " + upperAscii(source));
    copied(0);
    return;
  }
  try {
    files_.writeAtomic(target, bytes);
  } catch (const DosError& e) {
    switch (e.code()) {
      case err::diskFull: say("Insufficient disk space"); break;
      case err::permissionDenied: say("Access denied"); break;
      case err::diskNotReady: say("Invalid drive specified"); break;
      case err::pathNotFound: say("Path not found"); break;
      default: say("File creation error"); break;
    }
    copied(0);
    return;
  }
  copied(1);
}

void CommandInterpreter::del(std::string_view rest) {
  std::string_view name = takeWord(rest);
  if (name.empty()) {
    note("Required parameter missing");
    return;
  }
  try {
    files_.remove(name);
  } catch (const DosError& e) {
    switch (e.code()) {
      case err::permissionDenied:
      case err::pathFileAccess: note("Access denied"); break;
      case err::diskNotReady: note("Invalid drive specified"); break;
      case err::pathNotFound: note("Path not found"); break;
      default: note("File not found"); break;
    }
  }
}

std::string CommandInterpreter::locate(std::string_view programName) const {
  std::string name = upperAscii(trimBlanks(programName));
  if (name.size() > 4 && name.ends_with(".EXE")) name.resize(name.size() - 4);
  if (!validProgramBase(name)) return {};
  const std::string hostName = lowerAscii(name);

  if (isSibling(name)) {
    std::string path = siblingDir_ + "/" + hostName;
    return isExecutableFile(path) ? path : std::string();
  }

  const std::string& programDir = files_.config().programDir;
  if (!programDir.empty()) {
    for (const std::string& candidate : {hostName, name + ".EXE", lowerAscii(name + ".EXE")}) {
      std::string path = programDir + "/" + candidate;
      if (isExecutableFile(path)) return path;
    }
  }

  // The search path of the host. Relative entries are skipped: they would make
  // the program found depend on the directory the user happens to be in.
  const char* pathEnv = std::getenv("PATH");
  std::string_view searchPath = pathEnv ? pathEnv : "";
  while (!searchPath.empty()) {
    std::size_t colon = searchPath.find(':');
    std::string_view dir = searchPath.substr(0, colon);
    searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
    if (dir.empty() || dir.front() != '/') continue;
    std::string path = std::string(dir) + "/" + hostName;
    if (isExecutableFile(path)) return path;
  }
  return {};
}

std::string CommandInterpreter::childDirectory() {
  try {
    return files_.hostWorkingDirectory();
  } catch (const DosError&) {
    // The current directory vanished under us; the root of C: is always there.
    return files_.config().driveCRoot;
  }
}

bool CommandInterpreter::startProgram(std::string_view name, std::string_view tail) {
  const std::string exe = locate(name);
  if (exe.empty() || !launcher_.run(exe, splitTail(tail), childDirectory())) {
    say("Bad command or file name");
    return false;
  }
  return true;
}

void CommandInterpreter::interactive() { launcher_.runShell(childDirectory()); }

}  // namespace vnt
