// Fuzzes the tax module's command tail: whatever the advisor (or a user at
// the shell) passes, the settings are a colour flag, a code and a name.
#include "fuzz_support.h"
#include "taxmod/program/command_tail.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string tail = fuzz::bytesOf(data, size);
  tax::ModuleSettings s = tax::readCommandTail(tail);
  tax::checkStateName(s);
  if (s.stateCode.size() > 2 || s.stateName.empty() || s.stateName.size() > tail.size() + 16) std::abort();
  return 0;
}
