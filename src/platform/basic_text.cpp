// VAL, upper-casing and width fitting as the programs' runtime does them.
#include "platform/basic_text.h"

#include <cctype>
#include <cmath>

namespace vnt {

double basicVal(std::string_view text) {
  std::size_t i = 0;
  auto blank = [&](std::size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
  while (blank(i)) ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double mantissa = 0;
  bool any = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    mantissa = mantissa * 10 + (text[i] - '0');
    any = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      mantissa += (text[i] - '0') * scale;
      scale /= 10;
      any = true;
      ++i;
    }
  }
  if (!any) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    int expSign = 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      if (text[j] == '-') expSign = -1;
      ++j;
    }
    int exponent = 0;
    bool expDigits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      if (exponent < 400) exponent = exponent * 10 + (text[j] - '0');
      expDigits = true;
      ++j;
    }
    if (expDigits) mantissa *= std::pow(10.0, expSign * exponent);
  }
  return sign * mantissa;
}

std::optional<long> wholeNumber(double value, long lo, long hi) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::floor(value);
  // Only a value inside long's range is converted (2^63 itself is not).
  constexpr double longLimit = 9223372036854775808.0;
  if (!(whole >= -longLimit && whole < longLimit)) return std::nullopt;
  const long n = static_cast<long>(whole);
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

std::optional<long> wholeValue(std::string_view text, long lo, long hi) {
  return wholeNumber(basicVal(text), lo, hi);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string fitWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::string basicStr(long value) {
  return (value >= 0 ? " " : "") + std::to_string(value);
}

}  // namespace vnt
