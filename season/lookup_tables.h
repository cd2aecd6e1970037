#pragma once
// Two fixed label tables: spreadsheet column names by column number and the
// month labels of date texts by month number.
#include <array>
#include <string>

namespace season {

// Index 0 is empty; 1..255 hold "A".."IU".
const std::array<std::string, 256>& ColumnLetters();

// Index 0 is empty; 1..12 hold "'Jan".."'Dec" (the apostrophe keeps a date text a text).
const std::array<std::string, 13>& MonthLabels();

}  // namespace season
