// Fuzzes HELP.VNT: the sections and status lines are loaded from the bytes,
// then the help window of a few items is opened over them.
#include "fuzz_support.h"
#include "screen/help_window.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch().write("programs/HELP.VNT", fuzz::bytesOf(data, size));
  fuzz::FuzzAdvisor f("<ESC><ESC><ESC><ESC>");
  Advisor& a = f.advisor;
  fuzz::runGuarded([&] {
    loadHelpFile(a);
    for (int item : {1, 22, 23, 46}) showItemHelp(a, item);
  });
  return 0;
}
