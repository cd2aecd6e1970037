#include "season/season_tables.h"

#include "season/record_reader.h"
#include "platform/file_probe.h"
#include "platform/path_text.h"

namespace season {

FolderLoad SeasonTables::load_folder(const SeasonFolder& folder) {
  FolderLoad load;
  teams_ = {};
  players_ = {};
  if (!folder.is_season_folder()) return load;
  load.season_folder = true;
  TeamFile file = read_team_file(folder);
  TeamList list = read_team_list(file, teams_);
  load.teams = std::move(list.entries);
  load.report.teams_out_of_range = list.out_of_range;
  load.report.team_trailing_bytes = file.trailing_bytes;
  load.team_records = std::move(file.records);
  const PlayerLoad players = load_player_table(folder, players_);
  load.report.players_out_of_range = players.second_out_of_range;
  load.report.player_trailing_bytes = players.trailing_bytes;
  return load;
}

FolderLoad SeasonTables::load_season(const SeasonFolder& folder) {
  auto load = load_folder(folder);
  if (load.season_folder) return load;
  // A file that is there but cannot be read is named as such.
  for (SeasonFile f : {SeasonFile::Team, SeasonFile::Organisation, SeasonFile::Park}) {
    RecordReader(folder.path(f), record_length(f));
  }
  throw NotASeasonFolder(folder);
}

NotASeasonFolder::NotASeasonFolder(const SeasonFolder& folder)
    : std::runtime_error(platform::utf8_of(folder.dir()) +
                         " is not a season folder (it needs xqrteam.dat, xqrorg.dat and xqrpark.dat, none of them empty)") {}

std::vector<std::string> skipped_lines(const SeasonFolder& folder, const LoadReport& r) {
  std::vector<std::string> lines;
  if (r.teams_out_of_range) {
    lines.push_back(std::to_string(r.teams_out_of_range) + " team record(s) with a team number outside 0..60");
  }
  if (r.players_out_of_range) {
    lines.push_back(std::to_string(r.players_out_of_range) +
                    " player record(s) with a second player number outside 0..36000");
  }
  for (const auto& [bytes, file] : {std::pair{r.team_trailing_bytes, SeasonFile::Team},
                                    std::pair{r.player_trailing_bytes, SeasonFile::Player}}) {
    if (bytes) lines.push_back(std::to_string(bytes) + " bytes of a partial record at the end of " + platform::utf8_of(folder.path(file)));
  }
  return lines;
}

std::vector<std::string> missing_lines(const SeasonFolder& folder) {
  std::vector<std::string> lines;
  for (const auto& [file, lack] : {std::pair{SeasonFile::Player, "no player has a name, so no roster lists anyone"},
                                   std::pair{SeasonFile::Games, "no player has a game"}}) {
    const auto path = folder.path(file);
    if (!platform::holds_data(path)) lines.push_back(platform::utf8_of(path) + " is missing or empty: " + lack);
  }
  return lines;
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
