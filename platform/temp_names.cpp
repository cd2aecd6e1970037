#include "platform/temp_names.h"

#include "platform/file_names.h"
#include "platform/path_text.h"
#include "platform/process.h"
#include "text/number_text.h"

namespace platform {

namespace {
constexpr size_t kPidDigits = 20 + 4;  // room for any process number and the attempt
}  // namespace

TempNames::TempNames(const std::filesystem::path& target, std::string_view mark, std::string_view lead)
    : folder_(folder_of(target)),
      prefix_(std::string(lead) + name_with_room(utf8_of(target.filename()), lead.size() + mark.size() + kPidDigits) +
              std::string(mark)) {}

std::filesystem::path TempNames::name(int attempt) const {
  return folder_ / path_of(prefix_ + std::to_string(process_id()) + "-" + std::to_string(attempt));
}

void TempNames::remove_leftovers() const {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = utf8_of(it->path().filename());
    if (name.rfind(prefix_, 0) != 0) continue;
    // What follows the mark: "<pid>" or "<pid>-<n>".
    const std::string_view owner = std::string_view(name).substr(prefix_.size());
    const auto pid = text::parse_number<long>(owner.substr(0, owner.find('-')));
    std::error_code ignored;
    if (pid && *pid > 0 && !process_alive(*pid)) std::filesystem::remove_all(it->path(), ignored);
  }
}

}  // namespace platform
