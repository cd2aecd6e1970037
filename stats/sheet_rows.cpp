#include "stats/sheet_rows.h"

#include <variant>

#include "season/game_record.h"
#include "xlsx/cell_address.h"
#include "stats/rates.h"

namespace stats {
namespace {

using namespace season;
using Value = std::variant<int64_t, std::string>;  // a count, or a text taken as typed

xlsx::Range cell(SheetCursor& at, int row, int col) { return xlsx::Range(at.ws, {row, col, row, col}); }

void put(SheetCursor& at, int row, int col, const Value& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) {
    cell(at, row, col).set_value(static_cast<double>(*n));
  } else {
    cell(at, row, col).set_value(std::get<std::string>(v));
  }
}

AvgSlg avg_slg(const Counts& n) {
  return calc_avg_slg(n[B_H], n[B_H] + n[B_2B] + 2 * n[B_3B] + 3 * n[B_HR], n[B_AB]);  // hits, total bases, at-bats
}

Value value(const Column& c, const Counts& n, bool summary) {
  switch (c.item) {
    case Item::Count: return n[c.stat];
    case Item::Innings: return innings_text(n[c.stat]);
    case Item::Avg:
      return rate_text(avg_slg(n).avg, "#.000");
    case Item::Slg:
      return rate_text(avg_slg(n).slg, "#.000");
    case Item::Obp:
      return rate_text(calc_obp(n[B_H] + n[B_BB] + n[B_HBP], n[B_AB] + n[B_BB] + n[B_HBP] + n[B_SF]), "#.000");
    case Item::Era: return rate_text(calc_era(n[P_OUTS], n[P_ER]), summary ? "#0.00" : "##0.00");
    case Item::Pct: return rate_text(calc_pct(n[P_W], n[P_L]), "#.000");
    case Item::Oavg: return rate_text(calc_oavg(n[P_H], n[P_AB]), "#.000");
  }
  return int64_t{0};
}

void put_columns(SheetCursor& at, int row, int first_col, const std::vector<Column>& columns, const Counts& n,
                 bool summary) {
  int col = first_col;
  for (const auto& c : columns) put(at, row, col++, value(c, n, summary));
}

// The to-date block with its rate cells' format, where the kind has one.
void put_to_date(SheetCursor& at, int row, const Counts& totals, bool summary) {
  put_columns(at, row, at.kind.first_to_date, at.kind.to_date, totals, summary);
  if (at.kind.rate_format) {
    xlsx::Range(at.ws, {row, at.kind.first_to_date, row, at.kind.first_to_date + 2}).set_number_format(at.kind.rate_format);
  }
}

}  // namespace

void add(Counts& sum, const Counts& line) {
  for (size_t i = 0; i < sum.size(); ++i) sum[i] += line[i];
}

void colour_row(SheetCursor& at, int row, int first_col, const colours::ColourPair& c) {
  xlsx::Range r(at.ws, {row, first_col, row, at.kind.last_column()});
  r.set_interior_color(c.interior);
  r.set_font_color(c.letters);
}

void write_log_rows(SheetCursor& at, const LogTable& log, size_t first, bool series_in_b,
                    const colours::ColourPair& log_colours) {
  Counts to_date{};
  for (size_t i = first; i < log.size(); ++i) {
    const LogRow& g = log[i];
    add(to_date, g.counts);
    const int r = ++at.row;
    put(at, r, 1, g.date);
    put(at, r, 2, series_in_b ? g.series : g.gm);
    put(at, r, 3, g.vs);
    put_columns(at, r, 4, at.kind.game, g.counts, false);
    put_to_date(at, r, to_date, false);
    colour_row(at, r, at.kind.first_to_date, log_colours);
  }
}

int write_summary_row(SheetCursor& at, const Counts& totals) {
  const int r = ++at.row;
  put_to_date(at, r, totals, true);
  return r;
}

}  // namespace stats
