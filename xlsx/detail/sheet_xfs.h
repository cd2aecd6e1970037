#pragma once
// A finished sheet's styles resolved to the styles part's cellXfs indexes,
// registered in the order the sheet's XML meets them (its formatted columns,
// then its cells row by row), so that the XML can be written later, on
// another thread, without the shared style tables.
#include <cstdint>
#include <vector>

#include "xlsx/style.h"
#include "xlsx/detail/styles_part.h"
#include "xlsx/worksheet.h"

namespace xlsx {

class SheetXfs {
 public:
  SheetXfs() = default;
  // Cells without a number format of their own in a formatted column take
  // the column's format.
  SheetXfs(const Worksheet& ws, StyleTable& table, StylesPart& styles);

  // The xf of a cell of column col in style; 0: no s attribute.
  uint32_t cell(int col, uint32_t style) const {
    const size_t c = static_cast<size_t>(col);
    const int table = c < column_table_.size() ? column_table_[c] : -1;
    return table < 0 ? plain_[style] : formatted_[static_cast<size_t>(table)][style];
  }
  // The font size of a style, for the rows' heights.
  double font_size(uint32_t style) const { return sizes_[style]; }
  double default_font_size() const { return default_size_; }

 private:
  static constexpr uint32_t kUnresolved = UINT32_MAX;
  uint32_t resolve(int col, uint32_t style, const Worksheet& ws, StyleTable& table, StylesPart& styles);

  std::vector<uint32_t> plain_;                   // by style id
  std::vector<std::vector<uint32_t>> formatted_;  // one per formatted column, by style id
  std::vector<int> column_table_;                 // by column: its table in formatted_, or -1
  std::vector<double> sizes_;                     // by style id
  double default_size_ = 11;
};

}  // namespace xlsx
