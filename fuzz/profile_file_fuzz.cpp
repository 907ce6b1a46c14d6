// Fuzzes FIRMINFO.VNT: the profile is read from the bytes and the start-up
// checklist, which tests every field, is built from it.
#include "fuzz_support.h"
#include "profile/checklist_builder.h"
#include "profile/profile_file.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch().write("C/VNT/FIRMINFO.VNT", fuzz::bytesOf(data, size));
  fuzz::FuzzAdvisor f("");
  Advisor& a = f.advisor;
  fuzz::runGuarded([&] {
    readProfile(a);
    const Checklist c = writeChecklist(a.profile, a.run.stateName, a.run.stateCode);
    for (const std::string& line : formatChecklist(c)) {
      if (line.size() > 200) std::abort();  // 71 columns and a reference tail
    }
  });
  return 0;
}
