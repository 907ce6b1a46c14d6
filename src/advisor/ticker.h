// The row-1 ticker: short texts typed out while the menu or the text viewing
// window waits for a key.
#pragma once
#include <string>

namespace vnt {

struct Advisor;

// Runs until a key is pressed or the ticker's round ends. Returns the key
// pressed while it ran, or "".
std::string runTicker(Advisor& a);

}  // namespace vnt
