// The failures of the checked whole-dollar arithmetic (the operations are
// inline in the header: they run in every line of every computation).
#include "taxmod/checked_amount.h"

#include <cmath>
#include <limits>

namespace vnt::tax {

void amountOverflow(const char* what) { throw TaxExecutionError(std::string("overflow in ") + what); }

void conversionFailed(double x) {
  if (!std::isfinite(x)) throw TaxExecutionError("arithmetic error: result is not a number");
  amountOverflow("conversion to whole dollars");
}

}  // namespace vnt::tax
