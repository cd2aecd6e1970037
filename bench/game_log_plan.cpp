#include "bench/game_log_plan.h"

#include <cstdio>

namespace bench {

SheetPlan game_log_plan(int sheet, int rows, int cols) {
  SheetPlan p;
  p.name = "(T" + std::to_string(sheet % 30) + ") Player, Number " + std::to_string(sheet);
  p.cells.push_back({1, 1, true, 0, "Player, Number " + std::to_string(sheet)});
  p.cells.push_back({2, 1, true, 0, "Some City Somethings"});
  for (int c = 1; c <= cols; ++c) p.cells.push_back({3, c, true, 0, "C" + std::to_string(c)});
  const int summary_from = 4 + (rows - 3) * 3 / 4;
  const int game_cols = cols > 30 ? 21 : 19;
  for (int r = 4; r <= rows; ++r) {
    const bool summary = r >= summary_from;
    char date[16];
    std::snprintf(date, sizeof date, "Apr %02d", (r % 28) + 1);
    if (!summary) {
      p.cells.push_back({r, 1, true, 0, date, true});
      p.cells.push_back({r, 2, false, double(r - 3), ""});
    }
    p.cells.push_back({r, 3, true, 0, summary ? "Opp" : "@NYB"});
    for (int c = 4; c <= cols; ++c) {
      if (summary && c <= game_cols) continue;
      const bool rate = c > game_cols && (c == game_cols + 1 || c == cols);
      const double value = rate ? 0.001 * ((r * 37 + c) % 1000) : c == 15 ? (r % 9) + 0.1 * (r % 3) : double((r * c) % 17);
      p.cells.push_back({r, c, false, value, "", false, rate});
    }
  }
  return p;
}

}  // namespace bench
