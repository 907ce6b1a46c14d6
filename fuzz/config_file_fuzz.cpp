// Fuzzes CFIG.994: the advisor starts with the bytes as its configuration (a
// completed profile beside it, the shipped program files), so the reader,
// the state choice and the screen setting's decoding all meet them; then F10.
#include "fuzz_support.h"
#include "startup/startup.h"

using namespace vnt;

namespace {
const char* const profile =
    "\"ACME TOOLS\"\r\n\"N\"\r\n\"3\"\r\n\"Y\"\r\n\"Corporation\"\r\n\"Y\"\r\n\"Under $5 Mil.\"\r\n"
    "\"N\"\r\n\"N\"\r\n\"Y\"\r\n\"N\"\r\n\"Retail store\"\r\n\"Y\"\r\n1\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch().write("C/VNT/CFIG.994", fuzz::bytesOf(data, size));
  fuzz::scratch().write("C/VNT/FIRMINFO.VNT", profile);
  fuzz::FuzzAdvisor f("<WAIT 9>44<ENTER>Y<WAIT 9><F10><ENTER>", VENTORA_FUZZ_PROGRAM_DIR);
  fuzz::runGuarded([&] { startAdvisor(f.advisor); });
  return 0;
}
