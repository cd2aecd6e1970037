/*
 * Decides which file a PROCESS press writes: the chosen existing workbook, or the new one named
 * earlier, refused when another program made it since; workbook_saved then marks a new book as
 * written, so later presses add to it rather than replace it.
 */
#include "sheet/workbook_choice.h"

#include <string>
#include <system_error>

#include "sheet/process.h"
#include "platform/path_text.h"

namespace sheet {

std::filesystem::path next_free_book(const std::filesystem::path& dir) {
  // With Book1.xlsx and Book2.xlsx present, Book3.xlsx is returned.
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

WorkbookTarget workbook_for_process(const WorkbookChoice& c) {
  if (c.existing) return {c.file_name, false};
  if (c.new_book.empty()) return {};
  std::error_code ec;
  // Once written the file is this window's own, and with replace it is meant to be overwritten, so
  // its presence is then expected.
  if (!c.replace && !c.written && std::filesystem::exists(c.new_book, ec)) {
    throw ProcessError(platform::utf8_of(c.new_book) +
                       ": was made by another program since it was named as a new workbook; nothing was written. "
                       "Choose it with Open Workbook to add to it, or create another");
  }
  return {c.new_book, c.replace};
}

void workbook_saved(WorkbookChoice& c, const WorkbookTarget& target) {
  // Only a save of the new workbook named in the choice changes it.
  if (c.existing || target.path != c.new_book) return;
  c.replace = false;
  c.written = true;
}

}  // namespace sheet
