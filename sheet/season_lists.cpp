/*
 * Reads the team file again on each call. team_list also rewrites the listed teams' rows of
 * tables.teams(), while roster uses the player table as it stands.
 */
#include "sheet/season_lists.h"

namespace sheet {

std::vector<season::TeamListEntry> team_list(const season::SeasonFolder& folder, season::SeasonTables& tables) {
  return season::read_team_list(season::read_team_file(folder), tables.teams()).entries;
}

std::vector<season::RosterEntry> roster(const season::SeasonFolder& folder, const season::SeasonTables& tables, int team) {
  return season::roster_entries(season::read_team_file(folder).records, tables.players(), team);
}

}  // namespace sheet
