#pragma once
// The month labels of date texts by month number.
#include <array>
#include <string>

namespace season {

// Index 0 is empty; 1..12 hold "'Jan".."'Dec" (the apostrophe keeps a date text a text).
const std::array<std::string, 13>& MonthLabels();

}  // namespace season
