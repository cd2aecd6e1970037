#include "season/file_test.h"

#include <system_error>

namespace season {

bool Exists(const std::filesystem::path& path) noexcept {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return false;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size != 0;
}

}  // namespace season
