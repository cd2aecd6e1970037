#include "platform/desktop.h"

#include <cstdio>
#include <memory>

namespace platform {

std::optional<SystemFont> dialog_font() { return std::nullopt; }

std::string program_opening(std::string_view, std::string_view mime_type) {
  // The type goes into a shell command: only the characters of MIME types.
  for (char c : mime_type) {
    const bool fit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-' || c == '+';
    if (!fit) return "";
  }
  const std::string command = "xdg-mime query default '" + std::string(mime_type) + "' 2>/dev/null";
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return "";
  std::string answer;
  char buffer[256];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) answer.append(buffer, n);
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == ' ')) answer.pop_back();
  return answer;
}

}  // namespace platform
