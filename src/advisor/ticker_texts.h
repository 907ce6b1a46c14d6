// The ticker's built-in message blocks: quotations, two tax notes and the ten
// laws of business survival, each shown at its minutes of the hour.
#pragma once
#include <string>
#include <vector>

namespace vnt::texts {

// The block's lines for minute m (0-59); empty when the minute has no block.
const std::vector<std::string>& tickerBlock(int minute);

}  // namespace vnt::texts
