#pragma once
// One worksheet being written: cells with their values and styles, merged
// ranges, frozen panes, column formats and widths. Ranges are addressed A1-style.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/cell_address.h"
#include "xlsx/style.h"

namespace xlsx {

class NumberWidths;
class Range;

enum class CellKind : uint8_t { None, Blank, Number, Text };

// How a sheet prints: none of it set is the spreadsheet's default.
struct PageSetup {
  bool landscape = false;
  bool fit_to_width = false;          // all columns on one page wide, as many pages down as needed
  bool centre_horizontally = false;
  int title_first_row = 0;            // rows repeated at the top of every page (the print titles), 0: none
  int title_last_row = 0;
  std::string footer;                 // in the format's codes: "&A" the sheet's name, "&P" the page, "&N" the pages
  Rect print_area{0, 0, 0, 0};        // the cells printed; first_row 0: all that the sheet holds

  bool operator==(const PageSetup&) const = default;
};

// A line chart of ranges of the sheet it stands on, so that it follows the
// cells when they are edited.
struct LineChart {
  struct Series {
    Rect name;    // the cell holding the series' name
    Rect values;  // one column of numbers
  };
  std::string title;
  Rect categories;  // the labels along the horizontal axis
  std::vector<Series> series;
  Rect anchor;  // the cells it covers
};

struct Cell {
  CellKind kind = CellKind::None;
  uint32_t style = 0;
  double number = 0;
  uint32_t text = 0;  // index into the sheet's texts
};

// A colour as the callers hold it: 0x00BBGGRR, as a number or its decimal text.
struct Colour {
  Colour(uint32_t bgr) : bgr(bgr) {}
  Colour(int bgr) : bgr(static_cast<uint32_t>(bgr)) {}
  Colour(std::string_view decimal);  // throws std::invalid_argument
  uint32_t bgr;
};

class Worksheet {
 public:
  // widths: where the workbook keeps the widths of shown numbers for autofit; a
  // sheet without one keeps them for each autofit.
  Worksheet(std::string name, StyleTable& styles, NumberWidths* widths = nullptr)
      : name_(std::move(name)), styles_(&styles), widths_(widths) {}

  const std::string& name() const { return name_; }

  Range range(std::string_view address);
  Range columns(std::string_view letters);  // "O" or "A:AP"

  void set_page_setup(PageSetup setup) { page_setup_ = std::move(setup); }
  void add_chart(LineChart chart) { charts_.push_back(std::move(chart)); }
  const std::vector<LineChart>& charts() const { return charts_; }
  const PageSetup& page_setup() const { return page_setup_; }

  // The panes frozen at the top-left cell of the selection (Select, then FreezePanes).
  void freeze_panes() { frozen_ = CellRef{selection_.first_row, selection_.first_col}; }
  std::optional<CellRef> frozen() const { return frozen_; }

  // Read access for the writer and the tests.
  int last_row() const { return static_cast<int>(rows_.size()); }
  int last_col() const;
  const Cell* cell(int row, int col) const;
  // The cells of a row in use, from column A; empty past the last row.
  std::span<const Cell> row(int row) const {
    if (row < 1 || row > last_row()) return {};
    return rows_[static_cast<size_t>(row - 1)];
  }
  const std::string& text(const Cell& c) const { return texts_[c.text]; }
  const std::vector<Rect>& merges() const { return merges_; }
  const std::map<int, std::string>& column_formats() const { return column_formats_; }
  const std::map<int, double>& column_widths() const { return column_widths_; }
  const StyleTable& styles() const { return *styles_; }
  // The number format a cell shows: its own, else its column's, else General.
  const std::string& shown_format(int col, const Cell& c) const;

 private:
  friend class Range;

  Cell& cell_at(int row, int col);
  // The cells of row, at least up to last_col (new ones empty).
  std::vector<Cell>& row_cells(int row, int last_col);
  // A whole-column rectangle cut to the rows in use.
  Rect bounded(Rect r) const;
  // The changes, one after another, to every cell of r, in one pass.
  void restyle(const Rect& r, std::span<const StyleChange> changes);

  std::string name_;
  StyleTable* styles_;
  NumberWidths* widths_;
  std::vector<std::vector<Cell>> rows_;  // rows_[r - 1][c - 1]
  size_t widest_ = 0;                    // the most cells a row has had
  std::vector<std::string> texts_;
  std::vector<Rect> merges_;
  std::map<int, std::string> column_formats_;
  std::map<int, double> column_widths_;
  Rect selection_{};
  std::optional<CellRef> frozen_;
  PageSetup page_setup_;
  std::vector<LineChart> charts_;
};

enum class SortOrder : uint8_t { Ascending, Descending };

// A rectangle of a worksheet and the operations on it. Formatting a range
// formats its empty cells too.
class Range {
 public:
  Range(Worksheet& ws, Rect r) : ws_(&ws), rect_(r) {}
  const Rect& rect() const { return rect_; }

  void set_value(double v);  // a finite number; throws std::invalid_argument otherwise
  void set_value(std::string_view typed);  // taken as typed input
  void set_number_format(std::string_view format);
  void set_interior_color(Colour c);
  void set_font_color(Colour c);
  void set_font_name(std::string_view name);
  void set_bold(bool on);
  void set_italic(bool on);
  void set_font_size(double size);
  // Font.Name, .Bold, .Italic and .Size at once (one pass over the cells).
  void set_font(std::string_view name, bool bold, bool italic, double size);
  void merge();
  void set_horizontal_alignment(HAlign h);
  void set_vertical_alignment(VAlign v);
  void set_wrap_text(bool on);
  void set_orientation(int degrees);
  void set_add_indent(bool on);
  void set_shrink_to_fit(bool on);
  // Borders(edge).LineStyle and .Weight: the outer edge of the range only.
  void set_border_line_style(Edge e, LineStyle style);
  void set_border_weight(Edge e, Weight weight);
  void select() { ws_->selection_ = rect_; }
  // Rows reordered by the key's first column; see sort.cpp.
  void sort(const Range& key, SortOrder order);
  // Column widths (and heights of rows with larger fonts) fitted to the contents.
  void autofit();

 private:
  void restyle(const StyleChange& change) { ws_->restyle(rect_, {&change, 1}); }
  template <class Fill>
  void fill(Fill fill_cell);
  void clear_quote_prefix();
  void restyle_edge(const StyleChange& change);

  Worksheet* ws_;
  Rect rect_;
};

}  // namespace xlsx
