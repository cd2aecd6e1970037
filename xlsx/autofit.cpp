// Column widths fitted to the widest shown text, estimated from character
// classes and the font, since there is no display to measure with.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "xlsx/number_format.h"
#include "xlsx/text_width.h"
#include "xlsx/worksheet.h"

namespace xlsx {

namespace {

// A number's shown width depends on its value, its format and its font: the
// same value in the same style recurs all down a column of rates.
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

// The widths of shown numbers, by style. A whole number below 10^11 in
// General shows as its digits, with a minus sign when negative, and every
// digit has the same width: its width follows from its digit count.
class NumberWidths {
 public:
  NumberWidths(const StyleTable& styles) : styles_(styles) {}

  double operator()(double value, uint32_t style, const std::string& format) {
    if (std::fabs(value) < 1e11 && (format.empty() || format == "General")) {
      const auto n = static_cast<int64_t>(value);
      if (static_cast<double>(n) == value && !(n == 0 && std::signbit(value))) return whole(n, style);
    }
    const NumberKey key{std::bit_cast<uint64_t>(value), style, &format};
    auto it = other_.find(key);
    if (it == other_.end()) it = other_.emplace(key, width(format_number(value, format), style)).first;
    return it->second;
  }

 private:
  static constexpr size_t kLongest = 12;  // a sign and eleven digits

  double whole(int64_t n, uint32_t style) {
    static constexpr int64_t kTens[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                        10000000000};
    const int64_t magnitude = n < 0 ? -n : n;
    size_t digits = 1;
    while (digits <= std::size(kTens) && magnitude >= kTens[digits - 1]) ++digits;
    if (style >= by_length_.size()) by_length_.resize(style + 1);
    double& w = by_length_[style][n < 0][digits + (n < 0)];
    if (w == 0) w = width((n < 0 ? "-" : "") + std::string(digits, '0'), style);
    return w;
  }
  double width(const std::string& text, uint32_t style) const {
    return column_width(text, styles_.at(style).font, styles_.default_font());
  }

  const StyleTable& styles_;
  std::vector<std::array<std::array<double, kLongest + 1>, 2>> by_length_;  // by style, sign, length; 0: not yet
  std::unordered_map<NumberKey, double, NumberKeyHash> other_;
};

}  // namespace

void Range::autofit() {
  const Rect r = ws_->bounded(rect_);
  const StyleTable& styles = ws_->styles();
  NumberWidths numbers(styles);
  std::vector<double> widest(static_cast<size_t>(r.cols()), 0);
  // The format each column gives its cells without one of their own.
  static const std::string general = "General";
  std::vector<const std::string*> column_format(static_cast<size_t>(r.cols()), &general);
  for (const auto& [col, format] : ws_->column_formats_) {
    if (col >= r.first_col && col <= r.last_col) column_format[static_cast<size_t>(col - r.first_col)] = &format;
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
      const Style& style = styles.at(c.style);
      const std::string& format = style.number_format.empty() ? *column_format[at] : style.number_format;
      const double width = c.kind == CellKind::Text ? column_width(ws_->text(c), style.font, styles.default_font())
                                                    : numbers(c.number, c.style, format);
      double& w = widest[at];
      w = std::max(w, width);
    }
  }
  for (int col = r.first_col; col <= r.last_col; ++col) {
    if (const double w = widest[static_cast<size_t>(col - r.first_col)]; w > 0) ws_->column_widths_[col] = w;
  }
}

}  // namespace xlsx
