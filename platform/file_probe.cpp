/*
 * Answers questions about files by name without throwing on failure. holds_data and non_file_at
 * take error codes and treat any failure as false. find_file tries the exact name first and only
 * then scans the folder for a name equal to it apart from letter case.
 */
#include "platform/file_probe.h"
#include "platform/path_text.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace platform {

bool holds_data(const std::filesystem::path& path) noexcept {
  std::error_code ec;
  // is_regular_file follows symbolic links, so a link to a non-empty file counts as holding data.
  if (!std::filesystem::is_regular_file(path, ec) || ec) return false;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size != 0;
}

bool non_file_at(const std::filesystem::path& path) noexcept {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

std::filesystem::path find_file(const std::filesystem::path& dir, std::string_view name) {
  const auto exact = dir / path_of(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  auto same = [&](const std::string& other) {
    // Bytes are folded one at a time, so only single-byte letters match regardless of case; other
    // UTF-8 bytes must match exactly.
    return std::equal(other.begin(), other.end(), name.begin(), name.end(), [](unsigned char a, unsigned char b) {
      return std::tolower(a) == std::tolower(b);
    });
  };
  std::vector<std::filesystem::path> matches;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (same(platform::utf8_of(it->path().filename()))) matches.push_back(it->path());
  }
  // Taking the smallest path makes the choice independent of folder order: "Book.xlsx" and
  // "book.xlsx" give "Book.xlsx", since 'B' sorts before 'b'.
  return matches.empty() ? exact : *std::min_element(matches.begin(), matches.end());
}

}  // namespace platform
