// What the fuzz targets share: a scratch home with drives C: and D: and a
// private program directory (made once per process, removed at exit), and an
// Advisor on the scripted backend over them, so a loader reads the fuzzed
// bytes exactly as it reads a user's or a shipped file.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "advisor/advisor.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/scripted/scripted_backend.h"

namespace vnt::fuzz {

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The scratch tree: <root>/C, <root>/D, <root>/programs, <root>/outside.
struct ScratchHome {
  ScratchHome() {
    char pattern[] = "/tmp/ventora-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    root = made;
    for (const char* dir : {"C/VNT", "D/VNT", "programs", "outside"}) std::filesystem::create_directories(root + "/" + dir);
  }
  ~ScratchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  void write(const std::string& rel, std::string_view bytes) const {
    std::ofstream out(root + "/" + rel, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  DriveMapConfig drives(const std::string& programDir = {}) const {
    DriveMapConfig c;
    c.driveCRoot = root + "/C";
    c.otherDrives['D'] = root + "/D";
    c.programDir = programDir.empty() ? root + "/programs" : programDir;
    return c;
  }
  std::string root;
};

inline ScratchHome& scratch() {
  static ScratchHome home;  // removed when the fuzzer exits normally
  return home;
}

// Child programs are never started from a fuzz target.
class NoLauncher final : public ProcessLauncher {
 public:
  bool run(const std::string&, const std::vector<std::string>&, const std::string& dir) override {
    lastDir = dir;
    return false;
  }
  void runShell(const std::string& dir) override { lastDir = dir; }
  std::string lastDir;
};

class FixedRandom final : public Random {
 public:
  double next() override { return 0.25; }
};

// An Advisor for one input: fresh run state, screen and key script.
struct FuzzAdvisor {
  explicit FuzzAdvisor(std::string_view keys, const std::string& programDir = {})
      : files(scratch().drives(programDir)),
        backend(platform.screen, KeyScript::parse(keys), DateTime{1999, 10, 1, 9, 0, 0}),
        shell(files, platform.screen, launcher, scratch().root + "/programs"),
        advisor(platform) {
    platform.display = &backend;
    platform.keyboard = &backend;
    platform.clock = &backend;
    platform.tone = &backend;
    platform.random = &random;
    platform.files = &files;
    platform.shell = &shell;
    RunState& r = advisor.run;
    r.colorMode = "Y";
    r.stateName = "TEXAS";
    r.stateCode = "TX";
    r.dataPath = "C:\\VNT\\";
    r.dataDrive = "C:";
    r.profileComplete = true;
  }
  Platform platform;
  DosFiles files;
  ScriptedBackend backend;
  NoLauncher launcher;
  CommandInterpreter shell;
  FixedRandom random;
  Advisor advisor;
};

// Runs one step of the program the way main would: the ways a run ends (a
// fatal error shown to the user, the script used up) are normal outcomes for
// a fuzzed input; anything else escapes and is reported as a crash.
template <class F>
void runGuarded(F&& step) {
  try {
    step();
  } catch (const ProgramEnd&) {
  } catch (const ScriptExhausted&) {
  }
}

}  // namespace vnt::fuzz
