#include "platform/file.h"

#include <algorithm>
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

}  // namespace platform
