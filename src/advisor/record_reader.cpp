// Item reading for the advisor's record files.
#include "advisor/record_reader.h"

#include "platform/basic_text.h"
#include "platform/dos_error.h"

namespace vnt {

void RecordReader::skipBlanks() {
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
}

bool RecordReader::atEnd() {
  std::size_t p = pos_;
  while (p < bytes_.size() && (bytes_[p] == ' ' || bytes_[p] == '\r' || bytes_[p] == '\n' ||
                               bytes_[p] == '\x1a'))
    ++p;
  return p >= bytes_.size();
}

std::string RecordReader::nextText() {
  // Line ends left over from the previous item separate items too.
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\r' || bytes_[pos_] == '\n'))
    ++pos_;
  if (pos_ >= bytes_.size() || bytes_[pos_] == '\x1a') throw DosError(err::inputPastEnd);
  std::string item;
  if (bytes_[pos_] == '"') {
    std::size_t close = bytes_.find('"', pos_ + 1);
    std::size_t end = close == std::string::npos ? bytes_.size() : close;
    // An item cut off before its closing quote ends at the line end.
    std::size_t lineEnd = bytes_.find_first_of("\r\n", pos_ + 1);
    if (close == std::string::npos || (lineEnd != std::string::npos && lineEnd < close)) {
      end = lineEnd == std::string::npos ? bytes_.size() : lineEnd;
      item = bytes_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end;
      return item;
    }
    item = bytes_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    skipBlanks();
  } else {
    std::size_t end = bytes_.find_first_of(",\r\n", pos_);
    if (end == std::string::npos) end = bytes_.size();
    item = bytes_.substr(pos_, end - pos_);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    pos_ = end;
  }
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') ++pos_;
  return item;
}

double RecordReader::nextNumber() { return basicVal(nextText()); }

}  // namespace vnt
