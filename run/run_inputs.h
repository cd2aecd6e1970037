#pragma once
// Who a player run is for, and what it reads.
#include <string>

#include "season/game_index.h"
#include "season/season_tables.h"

namespace run {

struct RunInputs {
  int player_idx = 0;   // row of the player in PlayerTable
  int player_id = 0;    // the game-log number his game records carry
  std::string player_name;
  int player_team = 0;  // the team being processed, 0..60
};

// The season as a run reads it: the tables and the game index, which holds the games.
struct SeasonData {
  const season::SeasonTables& tables;
  const season::GameIndex& index;
  int year = 0;  // the season's, as its team records give it
};

}  // namespace run
