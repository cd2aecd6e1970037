#pragma once
// Made-up names for the sample season: places, team nicknames and people.
#include <span>
#include <string_view>

namespace tools {

std::span<const std::string_view> sample_cities();     // 61, each at most 16 bytes
std::span<const std::string_view> sample_nicknames();  // 61, each at most 16 bytes
std::span<const std::string_view> sample_first_names();
std::span<const std::string_view> sample_last_names();

}  // namespace tools
