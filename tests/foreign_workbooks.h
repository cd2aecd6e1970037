#pragma once
// The workbooks of other writers that tests write into. CTest makes them once
// per run (the "foreign_workbooks" test, which every test of these programs
// needs first) with tests/make_foreign_workbooks.py and the real programs; a
// test program started by hand makes them itself when they are not there.
// The set beside the project's checkouts (../shared/workbooks) is an
// optional extra, used when it is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/external_readers.h"

namespace fixture {

// The folder of the made set; empty, with the failure added to the test, when it cannot be made.
inline std::filesystem::path foreign_workbooks() {
  static const std::filesystem::path dir = GAMELOG_FOREIGN_DIR;
  static const std::string failure = [] {
    std::error_code ec;
    if (std::filesystem::exists(dir / "xw.xlsx", ec)) return std::string();
    const auto made = readers::python("make_foreign_workbooks.py", {dir.string()});
    return made.status == 0 ? std::string() : "the workbooks of other writers could not be made: " + made.text;
  }();
  if (!failure.empty()) {
    ADD_FAILURE() << failure;
    return {};
  }
  return dir;
}

// The optional extra set of other writers' workbooks, when it is there.
inline std::optional<std::filesystem::path> shared_workbooks() {
  const auto dir = std::filesystem::path(GAMELOG_SOURCE_DIR) / ".." / "shared" / "workbooks";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
  return dir;
}

// A writable copy in dir of a workbook of the made set (or of another folder).
inline std::filesystem::path writable_copy(const std::filesystem::path& dir, const std::string& name,
                                           const std::filesystem::path& from = foreign_workbooks()) {
  const auto to = dir / name;
  std::filesystem::copy_file(from / name, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(to, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  return to;
}

}  // namespace fixture
