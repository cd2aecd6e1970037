#pragma once
// Paths and the UTF-8 text the program speaks. Every name it shows, takes or
// stores is UTF-8; a path's own narrow string is UTF-8 on Linux but the ANSI
// code page on Windows, so names cross between paths and text only here.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The path a text names, in this system's own form (on Windows with its
// backslashes, as it shows paths to its users).
std::filesystem::path path_of(std::string_view utf8);

std::string utf8_of(const std::filesystem::path& path);

}  // namespace platform
