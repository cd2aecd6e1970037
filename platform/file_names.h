#pragma once
// File names as the file systems take them.
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// The most bytes one name in a folder may have (ext4, NTFS in UTF-16 units).
constexpr size_t kFileNameMax = 255;

// The most bytes a whole path may take in UTF-8: PATH_MAX on Linux; on
// Windows MAX_PATH's 260 UTF-16 units, each up to three bytes.
#ifdef _WIN32
constexpr size_t kPathBytesMax = 260 * 3;
#else
constexpr size_t kPathBytesMax = 4096;
#endif

// name cut, at a UTF-8 character's start, so that reserve bytes more still fit
// within kFileNameMax; name itself when they do.
std::string name_with_room(std::string name, size_t reserve);

// The folder a file's name leads into: its parent, or "." for a bare name.
std::filesystem::path folder_of(const std::filesystem::path& file);

}  // namespace platform
