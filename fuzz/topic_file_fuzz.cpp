// Fuzzes a topic file and a reference list: the bytes are topic 204 of the
// program directory, and also a reference list handed to the loader, so both
// the list parser and the line rules (state sections, conditions,
// placeholders, the store limit) meet hostile text.
#include "fuzz_support.h"
#include "topics/topic_loader.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  fuzz::scratch().write("programs/F204.VNT", bytes);
  fuzz::FuzzAdvisor f("");
  Advisor& a = f.advisor;
  a.profile.companyName = "ACME TOOLS";
  a.profile.employeeCount = "3";
  a.profile.entity = "Corporation";
  a.profile.businessCategory = 7;
  for (const std::string& topic : parseReferenceList(bytes)) {
    if (topic.size() != 3) std::abort();  // a list yields only three-digit topics
  }
  fuzz::runGuarded([&] { loadReferenceList(a, "\\204\\204"); });
  fuzz::runGuarded([&] { loadReferenceList(a, bytes.substr(0, 16)); });
  return 0;
}
