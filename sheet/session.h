#pragma once
// What the runs share: one read of the season folder (its tables, the game
// index, the game file) and the players it lists.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/run_inputs.h"
#include "season/game_index.h"
#include "season/season_tables.h"
#include "sheet/process.h"

namespace sheet {

class Session {
 public:
  // Reads the folder; throws ProcessError when it is no season folder. A team
  // run rebuilds PlayerTable with its wider rules first.
  Session(const std::filesystem::path& dir, season::SeasonTables& tables, bool team_run);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const season::SeasonFolder& folder() const { return folder_; }
  const std::vector<season::TeamListEntry>& teams() const { return load_.teams; }
  // Throws ProcessError for a team number the team list does not have.
  void require_team(int team) const;
  // Every player of the team (skipped: those that cannot be run, one line each).
  std::vector<run::RunInputs> team_players(int team, std::vector<std::string>& skipped) const;
  // The one player whose roster entry ends in "#player"; throws ProcessError.
  run::RunInputs one_player(int team, int player) const;
  // What the folder's files held that the tables could not (skipped), and
  // the files it lacks (warnings), one line each.
  void report(ProcessSummary& summary) const;
  // Only these teams' games are read (call before data()).
  void read_games_of(std::vector<int> teams) { game_teams_ = std::move(teams); }
  // The index and its games, read when the first sheet needs them.
  const run::SeasonData& data();

 private:
  season::SeasonFolder folder_;
  season::SeasonTables& tables_;
  season::FolderLoad load_;
  season::PlayerLoad rebuild_;
  std::optional<std::vector<int>> game_teams_;  // nullopt: every team's
  std::optional<season::GameIndex> index_;
  std::optional<run::SeasonData> data_;
};

}  // namespace sheet
