#pragma once
// The game-log walk: a player's games in calendar order become the rows of a
// sheet's log table.
#include <cstdint>

#include "run/run_inputs.h"
#include "stats/log_table.h"

namespace run {

struct Walk {
  const SeasonData& season;
  const RunInputs& who;
  const season::PlayerGames& games;
  const stats::SheetKind& kind;
  int game_counter = 0;       // numbers the Gm column of this sheet
  uint64_t skipped_teams = 0; // records naming a team outside 0..60
};

// Appends the rows of the games dated from first_date to last_date, game 1 of a
// day before game 2; returns how many rows were added. label_by_type gives a
// post-season row its series label.
size_t walk_games(Walk& w, stats::LogTable& log, int first_date, int last_date, bool label_by_type);

// "'Apr 05" for date code 405.
std::string date_text(int date_code);

}  // namespace run
