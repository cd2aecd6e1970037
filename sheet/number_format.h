#pragma once
// Numbers shown through simple number formats: "General", "0.0", "0.00",
// "#.000", "##0.00", "##0", "#,##0", "0%". A "#" before the point prints a
// digit only when the number has one there, a "0" always does.
#include <string>
#include <string_view>

namespace sheet {

std::string format_number(double value, std::string_view format);

}  // namespace sheet
