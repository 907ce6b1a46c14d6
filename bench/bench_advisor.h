// BenchAdvisor: an Advisor on the scripted backend over a scratch drive C:
// and the built program files, with room for any document, for the
// benchmarks that load and show topics.
#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "advisor/advisor.h"
#include "platform/dos_files.h"
#include "platform/scripted/scripted_backend.h"

namespace vnt::bench {

struct BenchAdvisor {
  Platform platform;
  ScriptedBackend backend{platform.screen, KeyScript::parse(""), DateTime{}};
  std::unique_ptr<DosFiles> files;
  Advisor a{platform};
  BenchAdvisor() {
    DriveMapConfig config;
    config.driveCRoot = "/tmp/ventora-bench-C";
    std::system("mkdir -p /tmp/ventora-bench-C/VNT");
    config.programDir = VENTORA_BENCH_PROGRAM_DIR;
    files = std::make_unique<DosFiles>(config);
    platform.files = files.get();
    platform.display = &backend;
    platform.keyboard = &backend;
    platform.clock = &backend;
    platform.tone = &backend;
    platform.textCapacity = 1 << 30;
  }
};

}  // namespace vnt::bench
