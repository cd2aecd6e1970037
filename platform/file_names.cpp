#include "platform/file_names.h"

namespace platform {

std::string name_with_room(std::string name, size_t reserve) {
  const size_t room = reserve >= kFileNameMax ? 0 : kFileNameMax - reserve;
  if (name.size() <= room) return name;
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace platform
