// Column widths fitted to the widest shown text, estimated from character
// classes and the font, since there is no display to measure with.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <cmath>

#include "xlsx/number_format.h"
#include "xlsx/text_width.h"
#include "xlsx/worksheet.h"

namespace xlsx {

namespace {

// A number's shown width depends on its value, its format and its font: the
// same value in the same style recurs all down a column of counts.
struct NumberKey {
  uint64_t bits;
  uint32_t style;
  const std::string* format;
  bool operator==(const NumberKey&) const = default;
};

struct NumberKeyHash {
  size_t operator()(const NumberKey& k) const {
    return std::hash<uint64_t>{}(k.bits) ^ (std::hash<uint32_t>{}(k.style) << 1) ^
           (std::hash<const void*>{}(k.format) << 2);
  }
};

}  // namespace

void Range::autofit() {
  const Rect r = ws_->bounded(rect_);
  const auto merged = [&](int row, int col) {
    return std::any_of(ws_->merges_.begin(), ws_->merges_.end(), [&](const Rect& m) { return m.contains(row, col); });
  };
  const StyleTable& styles = ws_->styles();
  std::unordered_map<NumberKey, double, NumberKeyHash> number_widths;
  for (int col = r.first_col; col <= r.last_col; ++col) {
    double widest = 0;
    for (int row = r.first_row; row <= r.last_row; ++row) {
      const Cell* c = ws_->cell(row, col);
      if (!c || c->kind == CellKind::Blank || merged(row, col)) continue;
      const Font& font = styles.at(c->style).font;
      double width;
      if (c->kind == CellKind::Text) {
        width = column_width(ws_->text(*c), font, styles.default_font());
      } else {
        const std::string& format = ws_->shown_format(col, *c);
        const NumberKey key{std::bit_cast<uint64_t>(c->number), c->style, &format};
        auto it = number_widths.find(key);
        if (it == number_widths.end()) {
          it = number_widths.emplace(key, column_width(format_number(c->number, format), font, styles.default_font())).first;
        }
        width = it->second;
      }
      widest = std::max(widest, width);
    }
    if (widest > 0) ws_->column_widths_[col] = widest;
  }
}

}  // namespace xlsx
