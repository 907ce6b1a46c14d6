// RecordReader: reads the items of a sequential record file (the configuration,
// the business profile) as the runtime's INPUT # does: items separated by
// commas or line ends, a quoted item running to its closing quote. Reading
// past the last item throws DosError 62 (input past end).
#pragma once
#include <string>
#include <string_view>

namespace vnt {

class RecordReader {
 public:
  explicit RecordReader(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string nextText();
  double nextNumber();
  bool atEnd();

 private:
  void skipBlanks();
  std::string bytes_;
  std::size_t pos_ = 0;
};

// A record item written in double quotes.
inline std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace vnt
