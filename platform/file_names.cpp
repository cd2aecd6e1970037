#include "platform/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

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

bool unfit_in_file_name(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

bool device_name(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (auto& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
  const bool port = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"));
  return port && stem[3] >= '1' && stem[3] <= '9';
}

std::string windows_name_refusal(std::string_view name) {
  for (unsigned char c : name) {
    if (!unfit_in_file_name(c)) continue;
    if (c < 0x20 || c == 0x7F) return "Windows does not allow control characters in a file name";
    return std::string("Windows does not allow the character ") + static_cast<char>(c) + " in a file name";
  }
  if (device_name(name)) return "Windows keeps this name for a device";
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return "Windows does not allow a file name to end in a dot or a space";
  return "";
}

std::string name_refusal([[maybe_unused]] std::string_view name) {
#ifdef _WIN32
  return windows_name_refusal(name);
#else
  return "";
#endif
}

}  // namespace platform
