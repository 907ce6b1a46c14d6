// Fuzzes F121.VNT, the state list: the list is shown, a state is chosen by
// number and confirmed, and the configuration is written with it.
#include "fuzz_support.h"
#include "startup/configuration.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch().write("programs/F121.VNT", fuzz::bytesOf(data, size));
  fuzz::FuzzAdvisor f("51<ENTER>Y1<ENTER>Y");
  fuzz::runGuarded([&] { selectState(f.advisor); });
  return 0;
}
