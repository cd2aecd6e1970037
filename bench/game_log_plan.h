#pragma once
// The cells of a game-log-like sheet, as plain data, so that our engine and
// the yardstick (libxlsxwriter) write exactly the same values and styling.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

enum class PlanStyle : uint8_t { Title, Header, Plain, Date, ToDate, Rate, Innings, Summary };

struct PlanCell {
  int row, col;  // 1-based
  bool is_text;
  double number;
  std::string text;
  PlanStyle style;
};

struct SheetPlan {
  std::string name;
  int rows = 0, cols = 0;
  std::vector<PlanCell> cells;
};

// A sheet of rows x cols: title rows 1-2, header row 3, game rows below with
// date texts, counts, to-date counts and rates (the last quarter of the rows
// coloured as summary rows).
SheetPlan game_log_plan(int sheet, int rows, int cols);

// Colours as the sheets use them (0x00RRGGBB).
constexpr uint32_t kHeaderFill = 0x0000FF, kLogFill = 0xD9D9FF, kSummaryFill = 0xFFFFBB, kHeaderLetters = 0xFFFFFF;

}  // namespace bench
