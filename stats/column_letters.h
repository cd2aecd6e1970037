#pragma once
// Spreadsheet column names by column number, as the header writer looks them up.
#include <array>
#include <string>

namespace stats {

// Index 0 is empty; 1..255 hold "A".."IU", named as the workbook engine names columns.
const std::array<std::string, 256>& ColumnLetters();

}  // namespace stats
