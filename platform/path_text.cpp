#include "platform/path_text.h"

namespace platform {

std::filesystem::path path_of(std::string_view utf8) {
  std::filesystem::path path(std::u8string(utf8.begin(), utf8.end()));
  return path.make_preferred();  // on Windows "D:/Books/x.xlsx" is shown as D:\Books\x.xlsx
}

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace platform
