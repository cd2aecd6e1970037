#include "xlsx/worksheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "xlsx/typed_input.h"

namespace xlsx {
namespace {

using Field = StyleChange::Field;

StyleChange change_of(Field field, int64_t number) { return {field, number, 0, {}, Edge::Left}; }
StyleChange font_name_change(std::string_view name) { return {Field::FontName, 0, 0, std::string(name), Edge::Left}; }
StyleChange font_size_change(double size) {
  if (!(size >= 1 && size <= 409)) throw std::invalid_argument("font size out of range: " + std::to_string(size));
  return {Field::FontSize, 0, size, {}, Edge::Left};
}

}  // namespace

Colour::Colour(std::string_view decimal) {
  int64_t v = -1;
  const auto [ptr, ec] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), v);
  if (ec != std::errc() || ptr != decimal.data() + decimal.size() || v < 0 || v > 0xFFFFFF) {
    throw std::invalid_argument("not a colour: '" + std::string(decimal) + "'");
  }
  bgr = static_cast<uint32_t>(v);
}

Range Worksheet::range(std::string_view address) { return Range(*this, parse_range(address)); }
Range Worksheet::columns(std::string_view letters) { return Range(*this, parse_columns(letters)); }

int Worksheet::last_col() const {
  size_t widest = 0;
  for (const auto& row : rows_) widest = std::max(widest, row.size());
  return static_cast<int>(widest);
}

const Cell* Worksheet::cell(int row, int col) const {
  if (row < 1 || row > last_row()) return nullptr;
  const auto& r = rows_[row - 1];
  if (col < 1 || col > static_cast<int>(r.size()) || r[col - 1].kind == CellKind::None) return nullptr;
  return &r[col - 1];
}

const std::string& Worksheet::shown_format(int col, const Cell& c) const {
  const auto& own = styles_->at(c.style).number_format;
  if (!own.empty()) return own;
  static const std::string general = "General";
  const auto it = column_formats_.find(col);
  return it == column_formats_.end() ? general : it->second;
}

Cell& Worksheet::cell_at(int row, int col) {
  Cell& c = row_cells(row, col)[static_cast<size_t>(col - 1)];
  if (c.kind == CellKind::None) c.kind = CellKind::Blank;
  return c;
}

Rect Worksheet::bounded(Rect r) const {
  if (r.last_row == kMaxRow) r.last_row = std::max(r.first_row, last_row());
  return r;
}

std::vector<Cell>& Worksheet::row_cells(int row, int last_col) {
  if (row > static_cast<int>(rows_.size())) rows_.resize(static_cast<size_t>(row));
  auto& cells = rows_[static_cast<size_t>(row - 1)];
  if (last_col > static_cast<int>(cells.size())) {
    // A sheet's rows are mostly as wide as one another: a new row gets the
    // room of the widest so far at once, rather than growing cell by cell.
    widest_ = std::max(widest_, static_cast<size_t>(last_col));
    if (cells.empty()) cells.reserve(widest_);
    cells.resize(static_cast<size_t>(last_col));
  }
  return cells;
}

void Worksheet::restyle(const Rect& whole, std::span<const StyleChange> changes) {
  const Rect r = bounded(whole);
  // Most cells of a range share a few styles: what each became is kept at
  // hand, the one met last first.
  std::array<std::pair<uint32_t, uint32_t>, 8> done;
  size_t known = 0, next = 0;
  uint32_t last_old = UINT32_MAX, last_new = 0;
  for (int row = r.first_row; row <= r.last_row; ++row) {
    auto& cells = row_cells(row, r.last_col);
    for (int col = r.first_col; col <= r.last_col; ++col) {
      Cell& c = cells[static_cast<size_t>(col - 1)];
      if (c.kind == CellKind::None) c.kind = CellKind::Blank;
      if (c.style != last_old) {
        last_old = c.style;
        const auto end = done.begin() + static_cast<std::ptrdiff_t>(known);
        const auto it = std::find_if(done.begin(), end, [&](const auto& p) { return p.first == last_old; });
        if (it != end) {
          last_new = it->second;
        } else {
          last_new = last_old;
          for (const StyleChange& change : changes) last_new = styles_->changed(last_new, change);
          done[next] = {last_old, last_new};
          next = (next + 1) % done.size();
          known = std::min(known + 1, done.size());
        }
      }
      c.style = last_new;
    }
  }
}

// Most cells carry no quote prefix: only those that do are restyled.
void Range::clear_quote_prefix() {
  const Rect r = ws_->bounded(rect_);
  for (int row = r.first_row; row <= r.last_row; ++row) {
    for (int col = r.first_col; col <= r.last_col; ++col) {
      const Cell* c = ws_->cell(row, col);
      if (c && ws_->styles_->at(c->style).quote_prefix) {
        return restyle(change_of(Field::QuotePrefix, false));
      }
    }
  }
}

template <class Fill>
void Range::fill(Fill fill_cell) {
  const Rect r = ws_->bounded(rect_);
  for (int row = r.first_row; row <= r.last_row; ++row) {
    auto& cells = ws_->row_cells(row, r.last_col);
    for (int col = r.first_col; col <= r.last_col; ++col) fill_cell(cells[static_cast<size_t>(col - 1)]);
  }
}

void Range::set_value(double v) {
  if (!std::isfinite(v)) throw std::invalid_argument("a cell cannot hold " + std::to_string(v));
  if (rect_.first_row == rect_.last_row && rect_.first_col == rect_.last_col) {  // one cell, the common case
    const Cell* held = ws_->cell(rect_.first_row, rect_.first_col);
    if (held && ws_->styles_->at(held->style).quote_prefix) clear_quote_prefix();
    Cell& c = ws_->cell_at(rect_.first_row, rect_.first_col);
    c.kind = CellKind::Number;
    c.number = v;
    return;
  }
  clear_quote_prefix();
  fill([v](Cell& c) {
    c.kind = CellKind::Number;
    c.number = v;
  });
}

void Range::set_value(std::string_view typed) {
  if (typed.empty()) {  // an empty text empties the cells, keeping their formats
    clear_quote_prefix();
    return fill([](Cell& c) { c.kind = CellKind::Blank; });
  }
  const TypedValue value = take_typed(typed);
  if (const double* number = std::get_if<double>(&value)) return set_value(*number);
  const auto& text = std::get<TypedText>(value);
  if (text.quote_prefix) {
    restyle(change_of(Field::QuotePrefix, true));
  } else {
    clear_quote_prefix();
  }
  const auto index = static_cast<uint32_t>(ws_->texts_.size());
  ws_->texts_.push_back(text.text);
  fill([index](Cell& c) {
    c.kind = CellKind::Text;
    c.text = index;
  });
}

void Range::set_number_format(std::string_view format) {
  if (rect_.last_row == kMaxRow) {
    // A whole column: its cells without a format of their own show this one.
    for (int col = rect_.first_col; col <= rect_.last_col; ++col) ws_->column_formats_[col] = std::string(format);
    return;
  }
  restyle({Field::NumberFormat, 0, 0, format == "General" ? "" : std::string(format), Edge::Left});
}

void Range::set_interior_color(Colour c) {
  restyle(change_of(Field::Fill, colour_from_bgr(c.bgr)));
}
void Range::set_font_color(Colour c) {
  restyle(change_of(Field::FontColour, colour_from_bgr(c.bgr)));
}
void Range::set_font_name(std::string_view name) {
  restyle(font_name_change(name));
}
void Range::set_bold(bool on) {
  restyle(change_of(Field::Bold, on));
}
void Range::set_italic(bool on) {
  restyle(change_of(Field::Italic, on));
}
void Range::set_font_size(double size) { restyle(font_size_change(size)); }
void Range::set_font(std::string_view name, bool bold, bool italic, double size) {
  const StyleChange changes[] = {font_name_change(name), change_of(Field::Bold, bold), change_of(Field::Italic, italic),
                                 font_size_change(size)};
  ws_->restyle(rect_, changes);
}

void Range::merge() {
  auto& merges = ws_->merges_;
  std::erase_if(merges, [&](const Rect& m) {
    return !(m.last_row < rect_.first_row || m.first_row > rect_.last_row || m.last_col < rect_.first_col ||
             m.first_col > rect_.last_col);
  });
  if (rect_.rows() > 1 || rect_.cols() > 1) merges.push_back(rect_);
}

void Range::set_horizontal_alignment(HAlign h) {
  restyle(change_of(Field::Horizontal, static_cast<int64_t>(h)));
}
void Range::set_vertical_alignment(VAlign v) {
  restyle(change_of(Field::Vertical, static_cast<int64_t>(v)));
}
void Range::set_wrap_text(bool on) {
  restyle(change_of(Field::Wrap, on));
}
void Range::set_orientation(int degrees) {
  if (degrees < -90 || degrees > 90) throw std::invalid_argument("orientation out of range");
  restyle(change_of(Field::Rotation, degrees));
}
void Range::set_add_indent(bool on) {
  restyle(change_of(Field::AddIndent, on));
}
void Range::set_shrink_to_fit(bool on) {
  restyle(change_of(Field::ShrinkToFit, on));
}

void Range::restyle_edge(const StyleChange& change) {
  Rect side = ws_->bounded(rect_);  // the foot of whole columns is the last row in use
  switch (change.edge) {
    case Edge::Left: side.last_col = side.first_col; break;
    case Edge::Right: side.first_col = side.last_col; break;
    case Edge::Top: side.last_row = side.first_row; break;
    case Edge::Bottom: side.first_row = side.last_row; break;
  }
  ws_->restyle(side, {&change, 1});
}

void Range::set_border_line_style(Edge e, LineStyle style) {
  restyle_edge({Field::BorderLine, static_cast<int64_t>(style), 0, {}, e});
}
void Range::set_border_weight(Edge e, Weight weight) {
  restyle_edge({Field::BorderWeight, static_cast<int64_t>(weight), 0, {}, e});
}

}  // namespace xlsx
