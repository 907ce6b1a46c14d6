// Fuzzes the key-script parser: a script is either refused with a reason or
// holds only keys, snapshots and waits of a sane length.
#include <cmath>
#include <stdexcept>

#include "fuzz_support.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const KeyScript s = KeyScript::parse(fuzz::bytesOf(data, size));
    for (const ScriptItem& item : s.items()) {
      if (item.kind == ScriptItem::wait && !(std::isfinite(item.seconds) && item.seconds >= 0 && item.seconds <= 86400))
        std::abort();
      if (item.kind == ScriptItem::key && (item.keyText.empty() || item.keyText.size() > 2)) std::abort();
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
