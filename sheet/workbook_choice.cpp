#include "sheet/workbook_choice.h"

#include <string>
#include <system_error>

#include "sheet/process.h"
#include "platform/path_text.h"

namespace sheet {

std::filesystem::path next_free_book(const std::filesystem::path& dir) {
  for (int n = 1; n <= kMostBooks; ++n) {
    auto candidate = dir / ("Book" + std::to_string(n) + ".xlsx");
    std::error_code ec;
    const bool there = std::filesystem::exists(candidate, ec);
    // A folder that cannot be searched says so for every name alike.
    if (ec) throw ProcessError("no new workbook can be named in " + platform::utf8_of(dir) + " (" + ec.message() + ")");
    if (!there) return candidate;
  }
  throw ProcessError("no new workbook can be named in " + platform::utf8_of(dir) + ": Book1.xlsx to Book" +
                     std::to_string(kMostBooks) + ".xlsx are all taken");
}

WorkbookTarget workbook_for_process(WorkbookChoice& c) {
  if (c.existing) {
    if (c.file_name.empty()) return {};
    c.ready = true;
    return {c.file_name, false};
  }
  if (c.new_book.empty()) return {};
  std::error_code ec;
  if (!c.ready && !c.replace && std::filesystem::exists(c.new_book, ec)) {
    c.new_book = next_free_book(c.new_book.parent_path());
  }
  c.ready = true;
  return {c.new_book, c.replace};
}

}  // namespace sheet
