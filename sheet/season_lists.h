#pragma once
// The season's lists as both fronts show them, each read afresh from the
// team file: the team list, and a team's roster.
#include <vector>

#include "season/season_folder.h"
#include "season/season_tables.h"

namespace sheet {

// "12 Springfield Isotopes", one entry a team, in the team file's order.
std::vector<season::TeamListEntry> team_list(const season::SeasonFolder& folder, season::SeasonTables& tables);

// "Smith, John #12345", one entry a player of the team's rosters.
std::vector<season::RosterEntry> roster(const season::SeasonFolder& folder, const season::SeasonTables& tables, int team);

}  // namespace sheet
