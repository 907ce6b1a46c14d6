// vntmain: the advisor. Builds the platform from the environment, runs the
// start-up sequence, and turns every way of ending into an exit status.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "advisor/advisor.h"
#include "platform/host/host_session.h"
#include "startup/startup.h"

namespace {

const char* const kUsage =
    "Usage: vntmain [/Y]\n"
    "The VENTORA small-business advisor (release 99.4).\n"
    "  /Y          colour screens until the configuration is read\n"
    "  --help      show this text\n"
    "  --version   show the release\n"
    "Settings come from the environment: VENTORA_HOME (your data; drive C: is\n"
    "$VENTORA_HOME/C), VENTORA_DRIVE_<L> (another drive letter), VENTORA_PRINTER,\n"
    "VENTORA_SOUND=off, VENTORA_PROGRAM_DIR; scripted runs: VENTORA_KEYS,\n"
    "VENTORA_SCREEN, VENTORA_CLOCK, VENTORA_SEED. See the vntmain(1) manual page.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("vntmain (VENTORA) 99.4, released 10-01-1999");
      return 0;
    }
  }
  return vnt::runInHostSession(argc, argv, "vntmain", [](vnt::Platform& platform) {
    vnt::Advisor advisor(platform);
    try {
      vnt::startAdvisor(advisor);
    } catch (const vnt::ProgramEnd& end) {
      return end.status;
    }
  });
}
