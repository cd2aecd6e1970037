#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cli {

// A whole decimal number filling the whole argument, or nothing.
inline std::optional<int64_t> parse_number(std::string_view text) {
  int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace cli
