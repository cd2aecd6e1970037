/*
 * A Session loads the season into the shared tables when it is built, and for team runs it also
 * rebuilds the player table. It picks the players to run from the records that load kept. It
 * builds the game index only on the first data() call, for the teams read_games_of named. report()
 * gathers what the files lacked or held in excess into a summary.
 */
#include "sheet/session.h"

#include <algorithm>

#include "platform/path_text.h"
#include "text/number_text.h"

namespace sheet {
namespace {

using season::PlayerTable;

// Turns NotASeasonFolder into ProcessError, the one error type the commands catch.
season::FolderLoad load_season(const season::SeasonFolder& folder, season::SeasonTables& tables) {
  try {
    return tables.load_season(folder);
  } catch (const season::NotASeasonFolder& e) {
    throw ProcessError(e.what());
  }
}

}  // namespace

Session::Session(const std::filesystem::path& dir, season::SeasonTables& tables, bool team_run)
    : folder_(dir), tables_(tables), load_(load_season(folder_, tables)) {
  // Only team runs rebuild; the rebuild's count of second numbers out of range feeds report().
  if (team_run) rebuild_ = season::rebuild_player_table(folder_, tables_.players());
}

void Session::require_team(int team) const {
  // Only teams the load listed (used and in range) count, not every record.
  const bool known = std::any_of(load_.teams.begin(), load_.teams.end(),
                                 [&](const season::TeamListEntry& e) { return e.team_no == team; });
  if (!known) throw ProcessError("no team number " + std::to_string(team) + " in " + platform::utf8_of(folder_.dir()));
}

run::RunInputs Session::one_player(int team, int player) const {
  const auto roster = season::roster_entries(load_.team_records, tables_.players(), team);
  const bool listed = std::any_of(roster.begin(), roster.end(), [&](const season::RosterEntry& e) {
    // Compares with the number after " #" in each roster entry.
    return text::parse_number<int>(e.number) == player;
  });
  if (!listed || !PlayerTable::in_range(player)) {
    throw ProcessError("no player #" + std::to_string(player) + " on the roster of team " + std::to_string(team));
  }
  const auto& players = tables_.players();
  // A player without a game-log number cannot be run.
  const auto id = players.game_log_number(player);
  if (!id) throw ProcessError(players.row(player).name + " (#" + std::to_string(player) + ") has no game-log number");
  return {player, *id, players.row(player).name, team};
}

// Its roster by player number (above 10000) and, when that holds fewer than
// 10, its roster by second player number.
std::vector<run::RunInputs> Session::team_players(int team, std::vector<std::string>& skipped) const {
  const PlayerTable& players = tables_.players();
  std::vector<run::RunInputs> list;
  for (const auto& t : load_.team_records) {
    if (t.team_no != team) continue;
    for (int v : t.roster) {
      // Only numbers above 10000; those without a game-log number are left out without a skipped
      // line.
      if (v <= 10000) continue;
      if (const auto id = players.game_log_number(v)) list.push_back({v, *id, players.row(v).name, team});
    }
  }
  // Example: 9 players found, so the second rosters are scanned as well and their players
  // appended.
  if (list.size() >= 10) return list;
  for (const auto& t : load_.team_records) {
    if (t.team_no != team || t.status != 0) continue;
    for (int v : t.second_roster) {
      if (v < 0 || players.row(v).name.empty()) continue;
      // Maps a second player number to a player number; failing that, the player goes into
      // skipped.
      const auto idx = players.player_number(v);
      const auto id = idx && PlayerTable::in_range(*idx) ? players.game_log_number(*idx) : std::nullopt;
      if (!id) {
        skipped.push_back(players.row(v).name + " (second number " + std::to_string(v) + "): no player number");
        continue;
      }
      list.push_back({*idx, *id, players.row(v).name, team});
    }
  }
  return list;
}

const run::SeasonData& Session::data() {
  if (!data_) {
    // Built on the first call only, for the teams read_games_of named.
    index_.emplace(season::GameIndex::build(folder_, game_teams_));
    const auto used = std::find_if(load_.team_records.begin(), load_.team_records.end(),
                                   [](const season::TeamRecord& t) { return t.used(); });
    // The season's year comes from the first used team record, or 0 when none is used.
    data_.emplace(run::SeasonData{tables_, *index_, used == load_.team_records.end() ? 0 : used->year});
  }
  return *data_;
}

void Session::report(ProcessSummary& summary) const {
  for (auto& line : season::missing_lines(folder_)) summary.warnings.push_back(std::move(line));
  auto& skipped = summary.skipped;
  season::LoadReport report = load_.report;
  // Takes the larger of the two counts, not their sum.
  report.players_out_of_range = std::max(report.players_out_of_range, rebuild_.second_out_of_range);
  for (auto& line : season::skipped_lines(folder_, report)) skipped.push_back(std::move(line));
  // Game-file lines appear only once data() has built the index.
  if (!index_) return;
  if (index_->bad_dates()) {
    skipped.push_back(std::to_string(index_->bad_dates()) + " game record(s) with a date that is not in the calendar");
  }
  if (index_->trailing_bytes()) {
    skipped.push_back(std::to_string(index_->trailing_bytes()) + " bytes of a partial record at the end of " +
                      platform::utf8_of(folder_.path(season::SeasonFile::Games)));
  }
}

}  // namespace sheet
