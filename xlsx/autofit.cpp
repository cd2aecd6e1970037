// Column widths fitted to the widest shown text, estimated from character
// classes and the font, since there is no display to measure with.
#include <algorithm>
#include <optional>

#include "xlsx/detail/number_widths.h"
#include "xlsx/detail/text_width.h"
#include "xlsx/worksheet.h"

namespace xlsx {

void Range::autofit() {
  const Rect r = ws_->bounded(rect_);
  const StyleTable& styles = ws_->styles();
  std::optional<NumberWidths> own_widths;  // a sheet of no workbook keeps its own
  NumberWidths& numbers = ws_->widths_ ? *ws_->widths_ : own_widths.emplace(styles);
  std::vector<double> widest(static_cast<size_t>(r.cols()), 0);
  // The format each column gives its cells without one of their own.
  std::vector<uint32_t> column_format(static_cast<size_t>(r.cols()), numbers.format_id("General"));
  for (const auto& [col, format] : ws_->column_formats_) {
    if (col >= r.first_col && col <= r.last_col) column_format[static_cast<size_t>(col - r.first_col)] = numbers.format_id(format);
  }
  std::vector<const Rect*> merged;  // the merged ranges across the row at hand
  for (int row = r.first_row; row <= r.last_row; ++row) {
    merged.clear();
    for (const Rect& m : ws_->merges_) {
      if (m.first_row <= row && row <= m.last_row) merged.push_back(&m);
    }
    const auto cells = ws_->row(row);
    const int last = std::min(r.last_col, static_cast<int>(cells.size()));
    for (int col = r.first_col; col <= last; ++col) {
      const Cell& c = cells[static_cast<size_t>(col - 1)];
      if (c.kind != CellKind::Number && c.kind != CellKind::Text) continue;
      if (std::any_of(merged.begin(), merged.end(), [&](const Rect* m) { return m->contains(row, col); })) continue;
      const size_t at = static_cast<size_t>(col - r.first_col);
      double width;
      if (c.kind == CellKind::Text) {
        width = column_width(ws_->text(c), styles.at(c.style).font, styles.default_font());
      } else {
        const uint32_t own = numbers.own_format_id(c.style);
        width = numbers(c.number, c.style, own == NumberWidths::kNone ? column_format[at] : own);
      }
      widest[at] = std::max(widest[at], width);
    }
  }
  for (int col = r.first_col; col <= r.last_col; ++col) {
    if (const double w = widest[static_cast<size_t>(col - r.first_col)]; w > 0) ws_->column_widths_[col] = w;
  }
}

}  // namespace xlsx
