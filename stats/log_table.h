#pragma once
// The game-log table of one sheet: one row per listed game.
#include <string>
#include <vector>

#include "stats/sheet_kind.h"

namespace stats {

struct LogRow {
  std::string date;    // "'Apr 05"
  int gm = 0;          // the game number
  std::string vs;      // "NYB" at home, "@NYB" away
  std::string series;  // post-season rows: "DPS", "PS", ...
  Counts counts{};
};

using LogTable = std::vector<LogRow>;

}  // namespace stats
