// Column widths fitted to the widest shown text, estimated from character
// classes and the font, since there is no display to measure with.
#include <algorithm>
#include <cmath>

#include "xlsx/number_format.h"
#include "xlsx/text_width.h"
#include "xlsx/worksheet.h"

namespace xlsx {

void Range::autofit() {
  const Rect r = ws_->bounded(rect_);
  const auto merged = [&](int row, int col) {
    return std::any_of(ws_->merges_.begin(), ws_->merges_.end(), [&](const Rect& m) { return m.contains(row, col); });
  };
  for (int col = r.first_col; col <= r.last_col; ++col) {
    double widest = 0;
    for (int row = r.first_row; row <= r.last_row; ++row) {
      const Cell* c = ws_->cell(row, col);
      if (!c || c->kind == CellKind::Blank || merged(row, col)) continue;
      const std::string shown =
          c->kind == CellKind::Text ? ws_->text(*c) : format_number(c->number, ws_->shown_format(col, *c));
      widest = std::max(widest, column_width(shown, ws_->styles().at(c->style).font, ws_->styles().default_font()));
    }
    if (widest > 0) ws_->column_widths_[col] = widest;
  }
}

}  // namespace xlsx
