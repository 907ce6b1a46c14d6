// Fuzzes the self-test files: the bytes up to the first 0xFF are the question
// file F120.VNT, the rest the interpretation file F119.VNT; the test is taken
// with a mix of answers.
#include "fuzz_support.h"
#include "selftest/self_test.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  const std::size_t cut = bytes.find('\xFF');
  fuzz::scratch().write("programs/F120.VNT", bytes.substr(0, cut));
  fuzz::scratch().write("programs/F119.VNT", cut == std::string::npos ? std::string() : bytes.substr(cut + 1));
  fuzz::FuzzAdvisor f("<ENTER>ABCabcABCA<ENTER><ESC><ESC>");
  fuzz::runGuarded([&] { (void)runSelfTest(f.advisor); });
  return 0;
}
