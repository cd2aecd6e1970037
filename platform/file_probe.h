#pragma once
// What the program asks of files by name: whether one holds anything, and
// where a file is when names are matched without regard to letter case.
#include <filesystem>
#include <string_view>

namespace platform {

// True when the file at path has a length other than 0. A missing file, a
// folder, an inaccessible path and an empty file all give false; never throws.
bool holds_data(const std::filesystem::path& path) noexcept;

// Something is at path that is not a regular file (a folder, a FIFO, a
// device): reading or writing it as one would fail or hang. Never throws.
bool non_file_at(const std::filesystem::path& path) noexcept;

// The file named name in dir as the folder spells it (files copied from
// Windows may spell names in any case; of several, the first in name order),
// or dir / name when there is none.
std::filesystem::path find_file(const std::filesystem::path& dir, std::string_view name);

}  // namespace platform
