#pragma once
// File names as the file systems take them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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

// A byte that Windows forbids in a file name: the control characters and
// / \\ : * ? " < > |. The names our programs make avoid them on every
// system, so that the same files come out on both.
bool unfit_in_file_name(unsigned char c);

// A name Windows keeps for a device, whatever its extension and case: CON,
// PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 ("nul.xlsx" opens the device).
bool device_name(std::string_view name);

// Why Windows cannot take name (one name, no folder) as a file's, or "" when
// it can: a character it forbids, a device's name, or a trailing dot or
// space (which Windows drops). Asked on every system by what must make the
// same files on both.
std::string windows_name_refusal(std::string_view name);

// Why this system cannot take name as a file's: Windows' refusal there,
// nothing on Linux.
std::string name_refusal(std::string_view name);

}  // namespace platform
