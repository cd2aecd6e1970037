#include "season/season_tables.h"

namespace season {

FolderLoad SeasonTables::load_folder(const SeasonFolder& folder) {
  FolderLoad load;
  if (!folder.is_season_folder()) return load;
  load.season_folder = true;
  const TeamFile file = read_team_file(folder);
  TeamList list = read_team_list(file, teams_);
  load.teams = std::move(list.entries);
  load.report.teams_out_of_range = list.out_of_range;
  load.report.team_trailing_bytes = file.trailing_bytes;
  const PlayerLoad players = load_player_table(folder, players_);
  load.report.players_out_of_range = players.second_out_of_range;
  load.report.player_trailing_bytes = players.trailing_bytes;
  return load;
}

std::vector<RosterEntry> roster_entries(const std::vector<TeamRecord>& teams, const PlayerTable& players,
                                        int team_no) {
  std::vector<RosterEntry> entries;
  auto add = [&](int row, const std::string& number) {
    entries.push_back({players.row(row).name + " #" + number, number});
  };
  auto team_records = [&](auto&& visit) {
    for (const auto& t : teams) {
      if (t.team_no == team_no && t.status == 0) visit(t);
    }
  };
  team_records([&](const TeamRecord& t) {
    for (int v : t.roster) {
      if (v > 0 && !players.row(v).name.empty()) add(v, std::to_string(v));
    }
  });
  if (entries.size() >= 10) return entries;
  team_records([&](const TeamRecord& t) {
    for (int v : t.second_roster) {
      if (v >= 0 && !players.row(v).name.empty()) add(v, players.row(v).number);
    }
  });
  return entries;
}

}  // namespace season
