#include "platform/file.h"

#include "platform/process.h"

#include <algorithm>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

namespace platform {

void File::append_read_copy(const File& source, uint64_t offset, uint64_t length) {
  constexpr uint64_t kPiece = 4u << 20;
  std::vector<char> bytes(static_cast<size_t>(std::min(length, kPiece)));
  while (length > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(length, bytes.size()));
    if (source.read_at(offset, bytes.data(), want) != want) throw std::runtime_error("the file ends early");
    write_all(bytes.data(), want);
    offset += want;
    length -= want;
  }
}

void write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  const auto target = std::filesystem::is_symlink(path, ec) ? std::filesystem::canonical(path, ec) : path;
  // A name of this process's own; one left by an ended process of its number is passed over.
  for (int attempt = 1;; ++attempt) {
    auto temp = target;
    temp += ".new-" + std::to_string(process_id()) + "-" + std::to_string(attempt);
    std::optional<File> file;
    try {
      file.emplace(File::create_new(temp));
    } catch (const std::system_error& e) {
      if (e.code() == std::errc::file_exists && attempt < 100) continue;
      throw;
    }
    try {
      file->write_all(bytes.data(), bytes.size());
      file->sync();
      file->close();
      file.reset();
      replace_file(temp, target, true);
      return;
    } catch (...) {
      file.reset();
      std::filesystem::remove(temp, ec);
      throw;
    }
  }
}

}  // namespace platform
