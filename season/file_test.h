#pragma once
#include <filesystem>

namespace season {

// True when the file at path has a length other than 0. A missing file, a
// folder, an inaccessible path and an empty file all give false; never throws.
bool Exists(const std::filesystem::path& path) noexcept;

}  // namespace season
