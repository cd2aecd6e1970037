#pragma once
// The season files hold their texts in Windows-1252; the program works in UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Every byte has a meaning: the five bytes Windows-1252 leaves undefined map
// to the C1 control characters of the same value, as Windows itself does.
std::string cp1252_to_utf8(std::string_view bytes);

// Empty when the text holds a character Windows-1252 cannot spell or is not
// valid UTF-8.
std::optional<std::string> utf8_to_cp1252(std::string_view utf8);

}  // namespace text
