#pragma once
// Numbers read from text: the season tables' decimal cells, the scheme file's
// fields, command-line arguments.
#include <charconv>
#include <optional>
#include <string_view>

namespace text {

// The number that fills the whole text (decimal, no sign for unsigned types,
// no spaces), or nothing.
template <class T>
std::optional<T> parse_number(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace text
