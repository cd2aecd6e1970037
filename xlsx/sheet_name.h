#pragma once
// Sheet names as the .xlsx format accepts them.
#include <cstddef>
#include <string>
#include <string_view>

namespace xlsx {

// The most characters a sheet name may have.
constexpr size_t kSheetNameLimit = 31;

// ": \ / ? * [ ]" and an apostrophe at either end become "_"; a name longer
// than kSheetNameLimit characters is cut. An empty name becomes "Sheet".
std::string final_sheet_name(std::string_view name);

// The first count characters of UTF-8 text (all of it when shorter).
std::string first_characters(std::string_view text, size_t count);

// Sheet names are compared without regard to case, as the spreadsheet programs
// do: over all letters, by simple case folding.
bool same_sheet_name(std::string_view a, std::string_view b);

// The form of a name under which names equal without regard to case are equal.
std::string sheet_name_key(std::string_view name);

}  // namespace xlsx
