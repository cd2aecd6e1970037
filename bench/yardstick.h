#pragma once
// The yardstick: libxlsxwriter writing exactly the cells our engine wrote,
// captured from each finished sheet.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xlsx/style.h"
#include "xlsx/worksheet.h"

namespace bench {

struct CapturedCell {
  int row, col;
  xlsx::CellKind kind;
  double number;
  std::string text;
  uint32_t style;  // into the sheet's styles
};

struct CapturedSheet {
  std::string name;
  std::vector<CapturedCell> cells;
  std::vector<xlsx::Style> styles;  // with the column's number format where a cell has none
  std::vector<xlsx::Rect> merges;
  std::optional<xlsx::CellRef> frozen;
  std::vector<std::pair<int, double>> widths;
};

CapturedSheet capture(const xlsx::Worksheet& ws);

// Writes the sheets with libxlsxwriter; false when it reports an error.
bool write_with_libxlsxwriter(const std::filesystem::path& path, const std::vector<CapturedSheet>& sheets);

}  // namespace bench
