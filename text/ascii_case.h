#pragma once
// Letter case of ASCII alone, for names that the file formats compare so
// (part names, extensions, encodings): other bytes stay as they are.
#include <string>
#include <string_view>

namespace text {

// The text with A-Z as a-z, all else as it is.
std::string ascii_lower(std::string_view text);

}  // namespace text
