/*
 * Reads a built sheet's worksheet into a SheetView of shown text. view_of takes the title block
 * from A1 and A2 and the captions from the header row. It reads the log, split and post-season
 * rows by the row numbers the build recorded, turning the kind's 1-based columns into 0-based
 * indexes. shown() makes each cell its formatted text plus its number, its text, or empty.
 */
#include "web/sheet_view.h"

#include "run/sheet_frame.h"
#include "xlsx/number_format.h"

namespace web {
namespace {

ShownCell shown(const xlsx::Worksheet& ws, int row, int col) {
  const xlsx::Cell* c = ws.cell(row, col);
  // A missing cell, or a kind other than number or text, gives an empty ShownCell, so every row
  // has last_col cells.
  if (!c) return {};
  switch (c->kind) {
    case xlsx::CellKind::Number: return {xlsx::format_number(c->number, ws.shown_format(col, *c)), c->number};
    case xlsx::CellKind::Text: return {ws.text(*c)};
    default: return {};
  }
}

}  // namespace

std::vector<ShownRow> shown_rows(const xlsx::Worksheet& ws, int first, int last, int last_col) {
  std::vector<ShownRow> rows;
  for (int r = first; r <= last; ++r) {
    ShownRow row;
    row.reserve(static_cast<size_t>(last_col));
    // Columns start at 1 (A), so column c lands at index c - 1.
    for (int c = 1; c <= last_col; ++c) row.push_back(shown(ws, r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

SheetView view_of(const run::BuiltSheet& sheet) {
  const xlsx::Worksheet& ws = *sheet.ws;
  const stats::SheetKind& kind = *sheet.kind;
  const int last_col = kind.last_column();
  SheetView v;
  v.name = ws.name();
  v.pitching = kind.pitching;
  v.player = shown(ws, 1, 1).text;
  v.team = shown(ws, 2, 1).text;
  for (int col = 1; col <= last_col; ++col) v.captions.push_back(shown(ws, sheet.rows.header, col).text);
  v.first_to_date = static_cast<size_t>(kind.first_to_date - 1);
  for (const int col : run::rate_chart_columns(kind)) v.chart_columns.push_back(static_cast<size_t>(col - 1));
  v.log = shown_rows(ws, sheet.rows.header + 1, sheet.rows.last_log, last_col);
  v.splits = shown_rows(ws, sheet.rows.last_log + 1, sheet.rows.last_split, last_col);
  // The two home and away rows after the log are left out. For example, a log ending at row 170
  // and months ending at 178 give 6 months.
  v.months = static_cast<size_t>(sheet.rows.last_month - sheet.rows.last_log - 2);
  // A first_post of 0 means no post-season, so post stays empty and the page writes no post-season
  // table.
  if (sheet.rows.first_post) v.post = shown_rows(ws, sheet.rows.first_post, sheet.rows.last, last_col);
  return v;
}

}  // namespace web
