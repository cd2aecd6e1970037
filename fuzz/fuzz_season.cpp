// The season readers and the game index, on one input packed into a whole
// season folder (see season_input.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/season_input.h"
#include "season/game_index.h"
#include "season/season_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzzing::unpack_season(data, size)) return 0;
  const season::SeasonFolder season(fuzzing::season_folder());
  season::SeasonTables tables;  // fresh for each input, so that every finding replays on its own
  const auto load = tables.load_folder(season);
  const auto index = season::GameIndex::build(season);
  for (const auto& team : load.teams) {
    for (const auto& entry : season::roster_entries(load.team_records, tables.players(), team.team_no)) {
      (void)entry;
    }
  }
  for (int row = 0; row <= season::PlayerTable::kLast; row += 997) {
    if (const auto id = tables.players().game_log_number(row)) {
      for (const auto& team : load.teams) {
        const season::PlayerGames games(index.games(*id, team.team_no));
        (void)games.has_stats();
      }
    }
  }
  return 0;
}
