/*
 * Tests a Worksheet built on a StyleTable of its own. Ranges set values, fills, borders, fonts and
 * number formats, and the checks read back the cells and their styles by address. The Sheet helper
 * pairs the sheet with its table and turns an address into that cell's style or a printable text.
 * Cells are indexed by 1-based row and column, so cell(4, 15) is O4. The tests cover which cells a
 * format creates, sorting, merging, autofit widths and values refused before any cell is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "xlsx/worksheet.h"
#include "xlsx/detail/text_width.h"
#include "xlsx/number_format.h"
#include "xlsx/detail/number_widths.h"

using namespace xlsx;

namespace {

struct Sheet {
  StyleTable styles;
  Worksheet ws{"Test", styles};
  // A missing cell records a test failure, but style 0 is still returned so the test can go on.
  const Style& style(const char* address) {
    const Rect r = parse_range(address);
    const Cell* c = ws.cell(r.first_row, r.first_col);
    EXPECT_NE(c, nullptr) << address;
    return styles.at(c ? c->style : 0);
  }
  // Numbers print through std::to_string, so 2 becomes "2.000000". A cell with neither number nor
  // text is "(blank)", and an address with no cell is "(none)".
  std::string text(const char* address) {
    const Rect r = parse_range(address);
    const Cell* c = ws.cell(r.first_row, r.first_col);
    if (!c) return "(none)";
    if (c->kind == CellKind::Number) return std::to_string(c->number);
    return c->kind == CellKind::Text ? ws.text(*c) : "(blank)";
  }
};

}  // namespace

TEST(Worksheet, FormattingARangeFormatsItsEmptyCells) {
  Sheet s;
  // 255 read as a BGR value is red, stored as the fill 0xFF0000. Formatting creates blank cells
  // inside the range only; D4 is never made.
  s.ws.range("B2:C3").set_interior_color(255);
  EXPECT_EQ(s.text("C3"), "(blank)");
  EXPECT_EQ(s.style("C3").fill, 0xFF0000u);
  EXPECT_EQ(s.ws.cell(4, 4), nullptr);
}

TEST(Worksheet, BordersDrawOnlyTheOuterEdges) {
  Sheet s;
  auto r = s.ws.range("A3:C5");
  // Only the frame's outer edges get lines, so corner cells get two lines, side cells one, and the
  // middle cell B4 is never created.
  for (Edge edge : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) r.set_border_line_style(edge, LineStyle::Continuous);
  for (Edge edge : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) r.set_border_weight(edge, Weight::Thin);
  using L = std::array<Line, 4>;  // left, top, right, bottom
  EXPECT_EQ(s.style("A3").borders, (L{Line::Thin, Line::Thin, Line::None, Line::None}));
  EXPECT_EQ(s.ws.cell(4, 2), nullptr);  // inside the frame: untouched
  EXPECT_EQ(s.style("C5").borders, (L{Line::None, Line::None, Line::Thin, Line::Thin}));
  EXPECT_EQ(s.style("B5").borders, (L{Line::None, Line::None, Line::None, Line::Thin}));
  // A later weight on the top edge replaces the thin line there.
  s.ws.range("A3:C3").set_border_weight(Edge::Top, Weight::Medium);
  EXPECT_EQ(s.style("B3").borders[static_cast<int>(Edge::Top)], Line::Medium);
}

TEST(Worksheet, ColumnFormatShowsWhereACellHasNoneOfItsOwn) {
  Sheet s;
  // O4 has no format of its own and shows the column's "0.0". O5's own "0.00" wins, and column 16
  // has no format, so the cell's own is shown there too.
  s.ws.columns("O").set_number_format("0.0");
  // The text "6.2" is stored as the number 6.2, as the last check shows.
  s.ws.range("O4").set_value("6.2");
  s.ws.range("O5").set_value(3);
  s.ws.range("O5").set_number_format("0.00");
  EXPECT_EQ(s.ws.shown_format(15, *s.ws.cell(4, 15)), "0.0");
  EXPECT_EQ(s.ws.shown_format(15, *s.ws.cell(5, 15)), "0.00");
  EXPECT_EQ(s.ws.shown_format(16, *s.ws.cell(5, 15)), "0.00");
  EXPECT_DOUBLE_EQ(s.ws.cell(4, 15)->number, 6.2);
}

TEST(Worksheet, ApostropheKeepsTextAndMarksTheCell) {
  Sheet s;
  // The leading apostrophe is dropped, the text is kept and quote_prefix marks the cell. "12"
  // without one becomes a number, and setting a number on A4 later clears the mark.
  s.ws.range("A4").set_value("'Apr 05");
  s.ws.range("B4").set_value("12");
  EXPECT_EQ(s.text("A4"), "Apr 05");
  EXPECT_TRUE(s.style("A4").quote_prefix);
  EXPECT_EQ(s.ws.cell(4, 2)->kind, CellKind::Number);
  s.ws.range("A4").set_value(7);
  EXPECT_FALSE(s.style("A4").quote_prefix);
}

TEST(Worksheet, SortOrdersRowsByTheFirstColumnAndMovesThemWhole) {
  Sheet s;
  // Keys by index: 0 "beta", 1 "10", 2 "Alpha", 3 "2", 4 "alpha", 5 empty (no value is set), 6
  // "Beta". D holds each row's index and C:E are filled with index+1, so every cell's new place
  // shows whether the whole row moved.
  const char* keys[] = {"beta", "10", "Alpha", "2", "alpha", "", "Beta"};
  for (int i = 0; i < 7; ++i) {
    const std::string row = std::to_string(10 + i);
    if (*keys[i]) s.ws.range("C" + row).set_value(keys[i]);
    s.ws.range("D" + row).set_value(i);
    s.ws.range("C" + row + ":E" + row).set_interior_color(i + 1);
  }
  s.ws.range("C10:E16").select();
  s.ws.range("C10:E16").sort(s.ws.range("C10:E16"), SortOrder::Ascending);
  // numbers first, then texts without regard to case keeping their order, empty keys last
  const char* expected[] = {"2.000000", "10.000000", "Alpha", "alpha", "beta", "Beta", "(blank)"};
  // original[i] is the index of the row that lands at row 10+i. For example "2" was index 3, so
  // row 10 must hold D=3 and the fill colour_from_bgr(4).
  const int original[] = {3, 1, 2, 4, 0, 6, 5};
  for (int i = 0; i < 7; ++i) {
    const std::string row = std::to_string(10 + i);
    EXPECT_EQ(s.text(("C" + row).c_str()), expected[i]) << row;
    EXPECT_EQ(s.ws.cell(10 + i, 4)->number, original[i]) << row;
    EXPECT_EQ(s.style(("E" + row).c_str()).fill, colour_from_bgr(uint32_t(original[i] + 1))) << row;
  }
}

TEST(Worksheet, AutoFitFollowsTheWidestShownTextButNotMergedCells) {
  Sheet s;
  // The title lies in a merge, so it is left out of column A's width. Only "Date" and "Apr 05"
  // count there, which keeps the width under 10.
  s.ws.range("A1:C1").merge();
  s.ws.range("A1").set_value("A very long title that spans three columns");
  s.ws.range("A3").set_value("Date");
  s.ws.range("A4").set_value("'Apr 05");
  s.ws.range("B3").set_value(0.25);
  s.ws.range("B4").set_value(0.25);
  s.ws.range("B4").set_number_format("#.000");
  s.ws.range("C3").set_value("'Sep 30");
  s.ws.range("C3").set_font_size(16);
  s.ws.columns("A:D").autofit();
  const auto& w = s.ws.column_widths();
  ASSERT_TRUE(w.count(1) && w.count(2) && w.count(3));
  EXPECT_LT(w.at(1), 10);  // the merged title does not count
  // C3's "Sep 30" has the same six characters as A4's "Apr 05" but is in 16-point type.
  EXPECT_GT(w.at(3), w.at(1));  // same length, larger font
  EXPECT_FALSE(w.count(4));  // nothing to fit
}

// A fitted width is that of the widest number as its format shows it, in its
// cell's font: whole numbers of every length and sign, -0, large and
// fractional values in General, and numbers in a cell's or a column's format.
TEST(Worksheet, AutofitWidthIsThatOfTheShownNumber) {
  // 16 values times 4 format pairs times bold on and off make 128 sheets per pass, and there are
  // two passes.
  const std::vector<double> values{0, -0.0, 7, -7, 42, 99999, 100000, -123456, 1e10, -99999999999.0, 1e11, 1e15,
                                   0.25, -3.5, 1.0 / 3, 2.0e-7};
  // Each pair is the cell's own format and then the column's, with nullptr meaning none is set.
  // The last pair checks that the cell's own format is the one measured.
  const std::pair<const char*, const char*> formats[] = {{"General", nullptr}, {"#.000", nullptr}, {nullptr, "0.0"},
                                                         {"##0.00", "0.0"}};
  // Sheets of one workbook share what they measured: the same value in
  // another style or format is measured again.
  StyleTable shared_styles;
  // In the second pass every sheet gets these shared widths and styles, so a width measured for
  // one format or font must not be reused for another.
  NumberWidths shared(shared_styles);
  for (const bool in_workbook : {false, true}) {
    for (const double v : values) {
      for (const auto& [own, column] : formats) {
        for (const bool bold : {false, true}) {
          StyleTable own_styles;
          Worksheet ws("S", in_workbook ? shared_styles : own_styles, in_workbook ? &shared : nullptr);
          ws.range("B2").set_value(v);
          if (own) ws.range("B2").set_number_format(own);
          if (column) ws.columns("B").set_number_format(column);
          ws.range("B2").set_bold(bold);
          ws.columns("A:C").autofit();
          const Cell* c = ws.cell(2, 2);
          // The expected width formats the value with the sheet's shown format and measures it in
          // the cell's font. Exact equality is checked because both sides go through the same
          // functions.
          const double expected = column_width(format_number(v, ws.shown_format(2, *c)), ws.styles().at(c->style).font,
                                               ws.styles().default_font());
          ASSERT_EQ(ws.column_widths().at(2), expected) << v << " " << ws.shown_format(2, *c) << " bold " << bold;
        }
      }
    }
  }
}

// Setting the font in one pass gives every cell the style the four settings
// one after another give, over cells of several styles and empty ones.
TEST(Worksheet, SetFontIsTheFourFontSettingsInOnePass) {
  Sheet at_once, one_by_one;
  for (Sheet* s : {&at_once, &one_by_one}) {
    s->ws.range("A1").set_value("'Apr 05");
    s->ws.range("B1:C2").set_interior_color(0x00FF00);
    s->ws.range("B2").set_number_format("#.000");
    s->ws.range("C1").set_italic(true);
    s->ws.range("A2").set_font_size(20);
  }
  // The arguments are name, bold, italic and size.
  at_once.ws.range("A1:D3").set_font("Tahoma", true, false, 8);
  auto r = one_by_one.ws.range("A1:D3");
  r.set_font_name("Tahoma");
  r.set_bold(true);
  r.set_italic(false);
  r.set_font_size(8);
  for (const char* cell : {"A1", "A2", "B1", "B2", "C1", "C2", "D3"}) {
    // Whole styles are compared: fill, number format, quote mark and font alike, including D3,
    // which is created by the font settings alone.
    EXPECT_EQ(at_once.style(cell), one_by_one.style(cell)) << cell;
  }
  EXPECT_EQ(at_once.style("C1").font.name, "Tahoma");
  EXPECT_FALSE(at_once.style("C1").font.italic);
  // A size of 0 is refused by set_font just as it is by set_font_size.
  EXPECT_THROW(at_once.ws.range("A1").set_font("Tahoma", false, false, 0), std::invalid_argument);
}

TEST(Worksheet, MergeReplacesOverlappingMerges) {
  Sheet s;
  s.ws.range("A1:C1").merge();
  s.ws.range("A2:C2").merge();
  // B1:D1 overlaps A1:C1, which is dropped. A2:C2 stays, and the new merge comes last, at index 1.
  s.ws.range("B1:D1").merge();
  ASSERT_EQ(s.ws.merges().size(), 2u);
  EXPECT_EQ(range_name(s.ws.merges()[1]), "B1:D1");
}

TEST(Worksheet, RejectsValuesTheFormatCannotHold) {
  Sheet s;
  EXPECT_THROW(s.ws.range("A1").set_font_size(0), std::invalid_argument);
  EXPECT_THROW(s.ws.range("A1").set_interior_color(std::string_view("blue")), std::invalid_argument);
  for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_THROW(s.ws.range("A1").set_value(v), std::invalid_argument) << v;
  }
  // None of the refused calls left a cell behind.
  EXPECT_EQ(s.ws.cell(1, 1), nullptr);
}

TEST(Worksheet, WholeColumnsAreFormattedOnlyOverTheRowsInUse) {
  Sheet s;
  s.ws.range("A1:B5").set_value(1.0);
  auto cols = s.ws.columns("A:C");
  // Whole columns are applied only over rows 1 to last_row. Column C is empty, yet C5 gets the
  // medium bottom line, and last_row stays 5, so formatting does not widen the rows in use.
  for (Edge e : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) cols.set_border_line_style(e, LineStyle::Continuous);
  cols.set_border_weight(Edge::Bottom, Weight::Medium);
  cols.set_bold(true);
  EXPECT_EQ(s.ws.last_row(), 5);
  EXPECT_EQ(s.style("C5").borders[static_cast<int>(Edge::Bottom)], Line::Medium);
  EXPECT_EQ(s.style("A1").borders[static_cast<int>(Edge::Top)], Line::Thin);
  EXPECT_TRUE(s.style("B3").font.bold);
}
