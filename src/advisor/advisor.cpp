// The shared stores' reset that goes with every full main-menu paint.
#include "advisor/advisor.h"

namespace vnt {

void Advisor::resetDocumentStore() {
  for (int i = 1; i <= 10; ++i) document.set(i, std::string(71, ' '));
  for (int i = 11; i <= 1550; ++i) document.set(i, "");
}

}  // namespace vnt
