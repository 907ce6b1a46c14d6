// Rounding to the nearest whole number with halves going to the even one, as
// the menu's title columns and the ticker's burst lengths are computed.
#pragma once
#include <cmath>

namespace vnt {

inline long roundHalfEven(double x) {
  double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return static_cast<long>(r);
}

}  // namespace vnt
