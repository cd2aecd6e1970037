#include "sheet/workbook_choice.h"

#include <string>
#include <system_error>

namespace sheet {

std::filesystem::path next_free_book(const std::filesystem::path& dir) {
  for (int n = 1;; ++n) {
    auto candidate = dir / ("Book" + std::to_string(n) + ".xlsx");
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
  }
}

std::filesystem::path workbook_for_process(WorkbookChoice& c) {
  if (c.existing) {
    if (c.file_name.empty()) return {};
    c.ready = true;
    return c.file_name;
  }
  if (c.new_book.empty()) return {};
  std::error_code ec;
  if (!c.ready && std::filesystem::exists(c.new_book, ec)) c.new_book = next_free_book(c.new_book.parent_path());
  c.ready = true;
  return c.new_book;
}

}  // namespace sheet
