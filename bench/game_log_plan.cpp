#include "bench/game_log_plan.h"

#include <cstdio>

namespace bench {

SheetPlan game_log_plan(int sheet, int rows, int cols) {
  SheetPlan p;
  p.name = "(T" + std::to_string(sheet % 30) + ") Player, Number " + std::to_string(sheet);
  p.rows = rows;
  p.cols = cols;
  p.cells.push_back({1, 1, true, 0, "Player, Number " + std::to_string(sheet), PlanStyle::Title});
  p.cells.push_back({2, 1, true, 0, "Some City Somethings", PlanStyle::Title});
  for (int c = 1; c <= cols; ++c) p.cells.push_back({3, c, true, 0, "C" + std::to_string(c), PlanStyle::Header});
  const int summary_from = 4 + (rows - 3) * 3 / 4;
  for (int r = 4; r <= rows; ++r) {
    const bool summary = r >= summary_from;
    char date[16];
    std::snprintf(date, sizeof date, "Apr %02d", (r % 28) + 1);
    if (!summary) {
      p.cells.push_back({r, 1, true, 0, date, PlanStyle::Date});
      p.cells.push_back({r, 2, false, double(r - 3), "", PlanStyle::Plain});
    }
    p.cells.push_back({r, 3, true, 0, summary ? "Opp" : "@NYB", summary ? PlanStyle::Summary : PlanStyle::Plain});
    const int game_cols = cols > 30 ? 21 : 19;
    for (int c = 4; c <= cols; ++c) {
      if (summary && c <= game_cols) continue;
      const bool to_date = c > game_cols;
      const bool rate = to_date && (c == game_cols + 1 || c == cols);
      const bool innings = c == 15;
      const PlanStyle style = summary ? PlanStyle::Summary
                              : rate  ? PlanStyle::Rate
                              : innings ? PlanStyle::Innings
                              : to_date ? PlanStyle::ToDate
                                        : PlanStyle::Plain;
      const double value = rate ? 0.001 * ((r * 37 + c) % 1000) : innings ? (r % 9) + 0.1 * (r % 3) : double((r * c) % 17);
      p.cells.push_back({r, c, false, value, "", style});
    }
  }
  return p;
}

}  // namespace bench
