// Fuzzes F118.VNT, the business category file of the profile interview.
#include "fuzz_support.h"
#include "profile/category_file.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::scratch().write("programs/F118.VNT", fuzz::bytesOf(data, size));
  fuzz::FuzzAdvisor f("");
  Advisor& a = f.advisor;
  fuzz::runGuarded([&] {
    readCategoryFile(a);
    for (int i = 1; i <= 24; ++i) (void)categoryListEntry(i, categoryName(a.document[i]));
  });
  return 0;
}
