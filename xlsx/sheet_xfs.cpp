/*
 * Maps each (column, style) pair of a worksheet to an xf index of the styles part before the sheet
 * is written. Each column with a number format of its own gets a separate table, because a cell
 * there with no format of its own takes the column's. All other columns share the plain table.
 * Columns are resolved first, then the cells row by row, and every table is finally sized to the
 * whole StyleTable, along with each style's font size.
 */
#include "xlsx/detail/sheet_xfs.h"

namespace xlsx {

SheetXfs::SheetXfs(const Worksheet& ws, StyleTable& table, StylesPart& styles) {
  const auto& formats = ws.column_formats();
  // Indexed by column number and sized to the highest formatted column; -1 marks a column without
  // a format.
  if (!formats.empty()) column_table_.assign(static_cast<size_t>(formats.rbegin()->first) + 1, -1);
  for (const auto& [col, format] : formats) {
    column_table_[static_cast<size_t>(col)] = static_cast<int>(formatted_.size());
    formatted_.emplace_back();
  }
  // Each cell, row by row, as the writer meets them; the columns' own styles first.
  for (const auto& [col, format] : formats) resolve(col, 0, ws, table, styles);
  for (int row = 1; row <= ws.last_row(); ++row) {
    const auto& cells = ws.row(row);
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].kind != CellKind::None) resolve(static_cast<int>(i) + 1, cells[i].style, ws, table, styles);
    }
  }
  // Styles added for formatted columns come after the cells' own: size every table to the last.
  const size_t n = table.size();
  // New entries are 0, the xf of the unformatted cell.
  plain_.resize(n, 0);
  for (auto& f : formatted_) f.resize(n, 0);
  sizes_.resize(n);
  for (size_t id = 0; id < n; ++id) sizes_[id] = table.at(static_cast<uint32_t>(id)).font.size;
  default_size_ = table.default_font().size;
}

uint32_t SheetXfs::resolve(int col, uint32_t style, const Worksheet& ws, StyleTable& table, StylesPart& styles) {
  const size_t c = static_cast<size_t>(col);
  // A column beyond the table has no format and uses the plain table.
  const int which = c < column_table_.size() ? column_table_[c] : -1;
  auto& ids = which < 0 ? plain_ : formatted_[static_cast<size_t>(which)];
  if (style < ids.size() && ids[style] != kUnresolved) return ids[style];
  uint32_t xf = 0;
  // In a formatted column, a style without its own number format is interned again with the
  // column's format. In a plain column, style 0 is xf 0 without touching the styles part.
  if (which >= 0 && table.at(style).number_format.empty()) {
    Style s = table.at(style);
    s.number_format = ws.column_formats().at(col);
    xf = styles.xf(table, table.intern(s));
  } else if (style != 0) {
    xf = styles.xf(table, style);
  }
  if (ids.size() <= style) ids.resize(static_cast<size_t>(style) + 1, kUnresolved);
  ids[style] = xf;
  return xf;
}

}  // namespace xlsx
