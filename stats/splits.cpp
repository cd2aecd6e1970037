#include "stats/splits.h"

#include <algorithm>

#include "xlsx/cell_address.h"

namespace stats {
namespace {

bool away(const LogRow& row) { return !row.vs.empty() && row.vs.front() == '@'; }

void labelled_row(SheetCursor& at, const Counts& totals, const std::string& label, const colours::ColourPair& c) {
  const int r = write_summary_row(at, totals);
  xlsx::Range(at.ws, {r, 3, r, 3}).set_value(label);
  colour_rows(at, r, r, 3, c);
}

}  // namespace

std::string month_key(const LogRow& row) { return row.date.size() > 1 ? row.date.substr(1, 3) : std::string(); }

std::string opponent_key(const LogRow& row) {
  return row.vs.find('@') == std::string::npos ? row.vs : row.vs.substr(1);
}

void write_home_away(SheetCursor& at, const LogTable& log, Side side, const colours::ColourPair& c) {
  Counts totals{};
  for (const auto& row : log) {
    if (away(row) == (side == Side::Away)) add(totals, row.counts);
  }
  labelled_row(at, totals, side == Side::Home ? "Home" : "Away", c);
}

void write_months(SheetCursor& at, const LogTable& log, const colours::ColourPair& c) {
  // The log is in date order, so each month's games follow each other.
  for (size_t i = 0; i < log.size();) {
    const std::string key = month_key(log[i]);
    Counts totals{};
    for (; i < log.size() && month_key(log[i]) == key; ++i) add(totals, log[i].counts);
    labelled_row(at, totals, key, c);
  }
}

void write_opponents(SheetCursor& at, const LogTable& log, const colours::ColourPair& c) {
  if (log.empty()) return;
  // Each opponent's totals, in order of first meeting, home and away together.
  std::vector<std::pair<std::string, Counts>> opponents;
  for (const auto& row : log) {
    std::string key = opponent_key(row);
    auto it = std::find_if(opponents.begin(), opponents.end(), [&](const auto& o) { return o.first == key; });
    if (it == opponents.end()) it = opponents.insert(opponents.end(), {std::move(key), Counts{}});
    add(it->second, row.counts);
  }
  const int first = at.row + 1;
  for (const auto& [key, totals] : opponents) labelled_row(at, totals, key, c);
  xlsx::Range block(at.ws, {first, 3, at.row, at.kind.last_column()});
  block.select();
  block.sort(block, xlsx::SortOrder::Ascending);
}

}  // namespace stats
