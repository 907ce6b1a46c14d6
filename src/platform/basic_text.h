// The text helpers of the runtime the programs were written for: VAL's reading
// of a number, upper-casing, padding and cutting to a width.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// The numeric value of text as VAL reads it: leading blanks skipped, an
// optional sign, digits with an optional decimal point and exponent (E or D);
// reading stops at the first character that does not fit; no number gives 0.
double basicVal(std::string_view text);
// The one conversion of text to a whole number: VAL's value with its fraction
// dropped (rounded down), or nothing when that is not a finite number within
// [lo, hi]. Callers treat nothing as they treat text that is no valid answer,
// so a value like 1E10 can never reach an integer conversion.
std::optional<long> wholeValue(std::string_view text, long lo, long hi);
std::optional<long> wholeNumber(double value, long lo, long hi);
std::string upper(std::string_view text);
// Text padded with blanks to exactly `width` characters, or cut to it.
std::string fitWidth(std::string_view text, std::size_t width);
// STR$ of a whole number: a leading blank for non-negative values.
std::string basicStr(long value);

}  // namespace vnt
