#pragma once
// The cells of a game-log-like sheet as plain data: title rows 1-2, a header
// row, then game rows with date texts, counts, to-date counts and rates.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct PlanCell {
  int row, col;  // 1-based
  bool is_text;
  double number;
  std::string text;
  bool date = false;  // written with an apostrophe
  bool rate = false;  // shown with "#.000"
};

struct SheetPlan {
  std::string name;
  std::vector<PlanCell> cells;
};

SheetPlan game_log_plan(int sheet, int rows, int cols);

// Colours as the sheets use them (0x00RRGGBB).
constexpr uint32_t kHeaderFill = 0x0000FF, kLogFill = 0xD9D9FF, kHeaderLetters = 0xFFFFFF;

}  // namespace bench
