#pragma once
// Numbers shown through simple number formats: "General", "0.0", "0.00",
// "#.000", "##0.00", "##0", "#,##0", "0%". A "#" before the point prints a
// digit only when the number has one there, a "0" always does.
#include <string>
#include <string_view>

namespace xlsx {

// significant_digits: the digits of the value the rounding starts from; 15
// for a double, 7 for a value held in single precision.
std::string format_number(double value, std::string_view format, int significant_digits = 15);

}  // namespace xlsx
