// Fuzzes the terminal key decoder: the bytes arrive in chunks at advancing
// times (the first byte of each chunk says how long after the last), and every
// key that comes out must be a DOS key: one byte, or a zero and a scan code.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/terminal/key_decoder.h"

using namespace vnt;

namespace {
void drain(KeyDecoder& d) {
  for (std::string k = d.next(); !k.empty(); k = d.next()) {
    if (k.size() > 2 || (k.size() == 2 && k[0] != '\0')) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder d;
  long now = 0;
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t head = data[i++];
    now += head & 0x3F;  // 0-63 ms: around the Esc timeout
    const std::size_t len = std::min<std::size_t>(size - i, (head >> 6) * 4 + 1);
    d.feed(std::string_view(reinterpret_cast<const char*>(data + i), len), now);
    i += len;
    drain(d);
    d.tick(now);
    drain(d);
  }
  d.tick(now + 1000);
  drain(d);
  if (d.pending()) std::abort();  // everything is given up after the timeout
  return 0;
}
