#include "stats/sheet_rows.h"

#include <variant>

#include "season/game_record.h"
#include "xlsx/cell_address.h"
#include "stats/rates.h"

namespace stats {
namespace {

using namespace season;
using Value = std::variant<double, std::string>;  // a number, or a text taken as typed

xlsx::Range cell(SheetCursor& at, int row, int col) { return xlsx::Range(at.ws, {row, col, row, col}); }

void put(SheetCursor& at, int row, int col, const Value& v) {
  if (const auto* n = std::get_if<double>(&v)) {
    cell(at, row, col).set_value(*n);
  } else {
    cell(at, row, col).set_value(std::get<std::string>(v));
  }
}

AvgSlg avg_slg(const Counts& n) {
  return calc_avg_slg(n[B_H], n[B_H] + n[B_2B] + 2 * n[B_3B] + 3 * n[B_HR], n[B_AB]);  // hits, total bases, at-bats
}

Value value(const Column& c, const Counts& n, bool summary) {
  switch (c.item) {
    case Item::Count: return static_cast<double>(n[c.stat]);
    case Item::Innings: {
      const auto innings = innings_number(n[c.stat]);
      return innings ? Value(*innings) : Value(innings_text(n[c.stat]));
    }
    case Item::Avg:
      return shown_rate(avg_slg(n).avg, "#.000");
    case Item::Slg:
      return shown_rate(avg_slg(n).slg, "#.000");
    case Item::Obp:
      return shown_rate(calc_obp(n[B_H] + n[B_BB] + n[B_HBP], n[B_AB] + n[B_BB] + n[B_HBP] + n[B_SF]), "#.000");
    case Item::Era: return shown_rate(calc_era(n[P_OUTS], n[P_ER]), summary ? "#0.00" : "##0.00");
    case Item::Pct: return shown_rate(calc_pct(n[P_W], n[P_L]), "#.000");
    case Item::Oavg: return shown_rate(calc_oavg(n[P_H], n[P_AB]), "#.000");
  }
  return 0.0;
}

void put_columns(SheetCursor& at, int row, int first_col, const std::vector<Column>& columns, const Counts& n,
                 bool summary) {
  int col = first_col;
  for (const auto& c : columns) put(at, row, col++, value(c, n, summary));
}

// The rate cells' format, where the kind has one, on the to-date blocks of rows first to last.
void format_rates(SheetCursor& at, int first, int last) {
  if (!at.kind.rate_format || last < first) return;
  xlsx::Range(at.ws, {first, at.kind.first_to_date, last, at.kind.first_to_date + 2}).set_number_format(at.kind.rate_format);
}

}  // namespace

void add(Counts& sum, const Counts& line) {
  for (size_t i = 0; i < sum.size(); ++i) sum[i] += line[i];
}

void colour_rows(SheetCursor& at, int first, int last, int first_col, const colours::ColourPair& c) {
  if (last < first) return;
  xlsx::Range r(at.ws, {first, first_col, last, at.kind.last_column()});
  r.set_interior_color(c.interior);
  r.set_font_color(c.letters);
}

void write_log_rows(SheetCursor& at, const LogTable& log, size_t first, bool series_in_b,
                    const colours::ColourPair& log_colours) {
  Counts to_date{};
  const int first_row = at.row + 1;
  for (size_t i = first; i < log.size(); ++i) {
    const LogRow& g = log[i];
    add(to_date, g.counts);
    const int r = ++at.row;
    put(at, r, 1, g.date);
    put(at, r, 2, series_in_b ? Value(g.series) : Value(static_cast<double>(g.gm)));
    put(at, r, 3, g.vs);
    put_columns(at, r, 4, at.kind.game, g.counts, false);
    put_columns(at, r, at.kind.first_to_date, at.kind.to_date, to_date, false);
  }
  // The formats and colours of the whole block at once, as row by row they would be.
  format_rates(at, first_row, at.row);
  colour_rows(at, first_row, at.row, at.kind.first_to_date, log_colours);
}

int write_summary_row(SheetCursor& at, const Counts& totals) {
  const int r = ++at.row;
  put_columns(at, r, at.kind.first_to_date, at.kind.to_date, totals, true);
  format_rates(at, r, r);
  return r;
}

}  // namespace stats
