#include "xlsx/worksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "xlsx/typed_input.h"

namespace xlsx {
namespace {

bool patterned(Line l) { return l == Line::Dashed || l == Line::Dotted || l == Line::Double; }

Line with_line_style(Line current, LineStyle style) {
  switch (style) {
    case LineStyle::Continuous: return current == Line::None || patterned(current) ? Line::Thin : current;
    case LineStyle::None: return Line::None;
    case LineStyle::Dash: return Line::Dashed;
    case LineStyle::Dot: return Line::Dotted;
    case LineStyle::Double: return Line::Double;
  }
  throw std::invalid_argument("unknown line style");
}

Line with_weight(Line current, Weight weight) {
  switch (weight) {
    case Weight::Thin: return patterned(current) ? current : Line::Thin;
    case Weight::Medium: return Line::Medium;
    case Weight::Thick: return Line::Thick;
    case Weight::Hairline: return Line::Hair;
  }
  throw std::invalid_argument("unknown line weight");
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
  if (row > static_cast<int>(rows_.size())) rows_.resize(row);
  auto& r = rows_[row - 1];
  if (col > static_cast<int>(r.size())) r.resize(col);
  Cell& c = r[col - 1];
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
  if (last_col > static_cast<int>(cells.size())) cells.resize(static_cast<size_t>(last_col));
  return cells;
}

template <class Change>
void Worksheet::restyle(const Rect& whole, Change change) {
  const Rect r = bounded(whole);
  // Most cells of a range share a style: remember what each old style became,
  // the last one at hand.
  std::vector<std::pair<uint32_t, uint32_t>> done;
  uint32_t last_old = UINT32_MAX, last_new = 0;
  for (int row = r.first_row; row <= r.last_row; ++row) {
    auto& cells = row_cells(row, r.last_col);
    for (int col = r.first_col; col <= r.last_col; ++col) {
      Cell& c = cells[static_cast<size_t>(col - 1)];
      if (c.kind == CellKind::None) c.kind = CellKind::Blank;
      if (c.style != last_old) {
        last_old = c.style;
        auto it = std::find_if(done.begin(), done.end(), [&](const auto& p) { return p.first == c.style; });
        if (it == done.end()) {
          Style s = styles_->at(c.style);
          change(s);
          done.emplace_back(c.style, styles_->intern(s));
          it = done.end() - 1;
        }
        last_new = it->second;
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
        return restyle([](Style& s) { s.quote_prefix = false; });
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
    restyle([](Style& s) { s.quote_prefix = true; });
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
  restyle([&](Style& s) { s.number_format = format == "General" ? "" : std::string(format); });
}

void Range::set_interior_color(Colour c) {
  restyle([&](Style& s) { s.fill = colour_from_bgr(c.bgr); });
}
void Range::set_font_color(Colour c) {
  restyle([&](Style& s) { s.font.colour = colour_from_bgr(c.bgr); });
}
void Range::set_font_name(std::string_view name) {
  restyle([&](Style& s) { s.font.name = std::string(name); });
}
void Range::set_bold(bool on) {
  restyle([&](Style& s) { s.font.bold = on; });
}
void Range::set_italic(bool on) {
  restyle([&](Style& s) { s.font.italic = on; });
}
void Range::set_font_size(double size) {
  if (!(size >= 1 && size <= 409)) throw std::invalid_argument("font size out of range: " + std::to_string(size));
  restyle([&](Style& s) { s.font.size = size; });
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
  restyle([&](Style& s) { s.alignment.horizontal = h; });
}
void Range::set_vertical_alignment(VAlign v) {
  restyle([&](Style& s) { s.alignment.vertical = v; });
}
void Range::set_wrap_text(bool on) {
  restyle([&](Style& s) { s.alignment.wrap = on; });
}
void Range::set_orientation(int degrees) {
  if (degrees < -90 || degrees > 90) throw std::invalid_argument("orientation out of range");
  restyle([&](Style& s) { s.alignment.rotation = degrees; });
}
void Range::set_add_indent(bool on) {
  restyle([&](Style& s) { s.alignment.add_indent = on; });
}
void Range::set_shrink_to_fit(bool on) {
  restyle([&](Style& s) { s.alignment.shrink_to_fit = on; });
}

template <class Change>
void Range::restyle_edge(Edge e, Change change) {
  Rect side = ws_->bounded(rect_);  // the foot of whole columns is the last row in use
  switch (e) {
    case Edge::Left: side.last_col = side.first_col; break;
    case Edge::Right: side.first_col = side.last_col; break;
    case Edge::Top: side.last_row = side.first_row; break;
    case Edge::Bottom: side.first_row = side.last_row; break;
  }
  ws_->restyle(side, [&](Style& s) {
    Line& line = s.borders[static_cast<int>(e)];
    line = change(line);
  });
}

void Range::set_border_line_style(Edge e, LineStyle style) {
  restyle_edge(e, [&](Line current) { return with_line_style(current, style); });
}
void Range::set_border_weight(Edge e, Weight weight) {
  restyle_edge(e, [&](Line current) { return with_weight(current, weight); });
}

}  // namespace xlsx
