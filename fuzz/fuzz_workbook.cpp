// The workbook package reader and writer: any bytes as an existing workbook,
// one sheet replaced and one added, saved, and the result checked. A workbook
// refused with a message must be left byte for byte as it was.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/package_check.h"
#include "tests/temp_dir.h"
#include "xlsx/workbook.h"
#include "xlsx/workbook_error.h"

namespace {

std::filesystem::path book_path() {
  static const fixture::TempDir dir;  // removed when the fuzzer exits
  return dir / "book.xlsx";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto book = book_path();
  const auto given = book.parent_path() / "given.xlsx";
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::ofstream(book, std::ios::binary | std::ios::trunc) << input;
  std::ofstream(given, std::ios::binary | std::ios::trunc) << input;
  try {
    auto wb = xlsx::Workbook::open(book);
    wb.delete_sheet("(ALD) Miller, \xC3\x81ngel");
    auto& ws = wb.add_sheet("(ALD) Miller, \xC3\x81ngel");
    ws.range("A1").set_value("'Apr 05");
    ws.range("B1:C2").set_value(0.25);
    ws.range("A1:C2").set_bold(true);
    ws.range("A1:C2").set_interior_color(xlsx::Colour(16767449u));
    wb.add_sheet("Added \x01 _x0041_").range("A1").set_value(1.0);
    wb.save();
  } catch (const xlsx::WorkbookError&) {
    fuzzing::require(fixture::slurp(book) == input, "a refused workbook is left as it was");
    return 0;
  }
  fuzzing::check_package(book, given);
  xlsx::Workbook::open(book);  // what we saved, we can open again
  return 0;
}
