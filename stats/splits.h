#pragma once
// The summary blocks under a game log: home and away, each month, each opponent.
#include "colours/colour_settings.h"
#include "stats/log_table.h"
#include "stats/sheet_rows.h"

namespace stats {

enum class Side { Home, Away };

// One row of the games at home or away, labelled "Home" or "Away".
void write_home_away(SheetCursor& at, const LogTable& log, Side side, const colours::ColourPair& c);

// One row per run of games in the same month, labelled "Apr", "May", ...
void write_months(SheetCursor& at, const LogTable& log, const colours::ColourPair& c);

// One row per opponent (home and away games together), sorted by the label.
void write_opponents(SheetCursor& at, const LogTable& log, const colours::ColourPair& c);

// The month key of a row ("Apr" from "'Apr 05") and its opponent key ("NYB" from "@NYB").
std::string month_key(const LogRow& row);
std::string opponent_key(const LogRow& row);

}  // namespace stats
