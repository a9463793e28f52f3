// Numbers as the tools write them for people and for scripts.
#pragma once
#include <string>

namespace varlune {

// With exactly `decimals` decimals: 0.5 and 3 give "0.500".
std::string fixedDecimals(double value, int decimals);
// As few digits as show it (six significant at most): 0.5 gives "0.5".
std::string shortDecimal(double value);

}  // namespace varlune
