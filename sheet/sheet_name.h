#pragma once
// Sheet names as the .xlsx format accepts them.
#include <string>
#include <string_view>

namespace sheet {

// ": \ / ? * [ ]" and an apostrophe at either end become "_"; a name longer than 31 characters is cut to 31,
// keeping a trailing "(P)" or "(H)". An empty name becomes "Sheet".
std::string final_sheet_name(std::string_view name);

// Sheet names are compared without regard to case, as the spreadsheet programs do.
bool same_sheet_name(std::string_view a, std::string_view b);

}  // namespace sheet
