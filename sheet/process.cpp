#include "sheet/process.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "run/player_run.h"
#include "season/file_test.h"
#include "season/number_text.h"
#include "xlsx/sheet_name.h"
#include "xlsx/workbook.h"

namespace sheet {
namespace {

using season::PlayerTable;

std::string describe(const run::RunInputs& who) { return who.player_name + " (#" + std::to_string(who.player_idx) + ")"; }

// The season folder is only ever read: neither the workbook nor LastDir.txt goes there.
void refuse_writing_into_season(const ProcessRequest& request) {
  auto inside = [&](const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::equivalent(dir.empty() ? "." : dir, request.season_dir, ec);
  };
  if (inside(request.workbook.parent_path())) {
    throw ProcessError(request.workbook.string() + " would be written into the season folder " +
                       request.season_dir.string() + ", which is never written; choose another folder for it");
  }
  if (!request.remember_in.empty() && inside(request.remember_in)) {
    throw ProcessError("the working folder " + request.remember_in.string() +
                       " is the season folder, which is never written; work from another folder");
  }
}

season::FolderLoad load_folder(const ProcessRequest& request, season::SeasonTables& tables) {
  season::FolderLoad load;
  try {
    load = tables.load_season(season::SeasonFolder(request.season_dir));
  } catch (const season::NotASeasonFolder& e) {
    throw ProcessError(e.what());
  }
  const bool known = std::any_of(load.teams.begin(), load.teams.end(),
                                 [&](const season::TeamListEntry& e) { return e.team_no == request.team; });
  if (!known) throw ProcessError("no team number " + std::to_string(request.team) + " in " + request.season_dir.string());
  return load;
}

// The one player whose roster entry ends in "#P".
run::RunInputs one_player(const ProcessRequest& request, const season::SeasonTables& tables,
                          const std::vector<season::TeamRecord>& teams) {
  const int p = *request.player;
  const auto roster = season::roster_entries(teams, tables.players(), request.team);
  const bool listed = std::any_of(roster.begin(), roster.end(),
                                  [&](const season::RosterEntry& e) { return season::parse_number<int>(e.number) == p; });
  if (!listed || !PlayerTable::in_range(p)) {
    throw ProcessError("no player #" + std::to_string(p) + " on the roster of team " + std::to_string(request.team));
  }
  const auto id = tables.players().game_log_number(p);
  if (!id) throw ProcessError(tables.players().row(p).name + " (#" + std::to_string(p) + ") has no game-log number");
  return {p, *id, tables.players().row(p).name, request.team};
}

// Every player of the team: its roster by player number (above 10000) and,
// when that holds fewer than 10, its roster by second player number.
std::vector<run::RunInputs> team_players(const ProcessRequest& request, const season::SeasonTables& tables,
                                         const std::vector<season::TeamRecord>& teams,
                                         std::vector<std::string>& skipped) {
  const PlayerTable& players = tables.players();
  std::vector<run::RunInputs> list;
  for (const auto& t : teams) {
    if (t.team_no != request.team) continue;
    for (int v : t.roster) {
      if (v <= 10000) continue;
      if (const auto id = players.game_log_number(v)) list.push_back({v, *id, players.row(v).name, request.team});
    }
  }
  if (list.size() >= 10) return list;
  for (const auto& t : teams) {
    if (t.team_no != request.team || t.status != 0) continue;
    for (int v : t.second_roster) {
      if (v < 0 || players.row(v).name.empty()) continue;
      const auto idx = players.player_number(v);
      const auto id = idx && PlayerTable::in_range(*idx) ? players.game_log_number(*idx) : std::nullopt;
      if (!id) {
        skipped.push_back(players.row(v).name + " (second number " + std::to_string(v) + "): no player number");
        continue;
      }
      list.push_back({*idx, *id, players.row(v).name, request.team});
    }
  }
  return list;
}

void report_folder(const season::SeasonFolder& folder, season::LoadReport report, const season::PlayerLoad& rebuild,
                   const season::GameIndex& index, std::vector<std::string>& skipped) {
  report.players_out_of_range = std::max(report.players_out_of_range, rebuild.second_out_of_range);
  for (auto& line : season::skipped_lines(folder, report)) skipped.push_back(std::move(line));
  if (index.bad_dates()) skipped.push_back(std::to_string(index.bad_dates()) + " game record(s) with a date that is not in the calendar");
  if (index.trailing_bytes()) {
    skipped.push_back(std::to_string(index.trailing_bytes()) + " bytes of a partial record at the end of " +
                      folder.path(season::SeasonFile::Games).string());
  }
}

// Writes the season folder as the one line of LastDir.txt (whatever the case of
// an existing file's name), for the next start to restore.
void remember_season_folder(const ProcessRequest& request, ProcessSummary& summary) {
  if (request.remember_in.empty()) return;
  const std::filesystem::path file = season::find_file(request.remember_in, kLastDirFileName);
  if (season::is_not_a_file(file)) {
    summary.warnings.push_back(file.string() + " is not a regular file; the season folder is not remembered");
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << std::filesystem::absolute(request.season_dir).lexically_normal().string() << "\r\n";
  out.close();
  if (!out) summary.warnings.push_back("could not write " + file.string() + "; the season folder is not remembered");
}

ProcessSummary process(const ProcessRequest& request, season::SeasonTables& tables, ProcessListener& listener) {
  const season::SeasonFolder folder(request.season_dir);
  refuse_writing_into_season(request);
  const auto load = load_folder(request, tables);
  ProcessSummary summary;
  season::PlayerLoad rebuild;
  std::vector<run::RunInputs> players;
  if (request.player) {
    players.push_back(one_player(request, tables, load.team_records));
  } else {
    rebuild = season::rebuild_player_table(folder, tables.players());
    players = team_players(request, tables, load.team_records, summary.skipped);
  }
  xlsx::Workbook wb = std::filesystem::exists(request.workbook) ? xlsx::Workbook::open(request.workbook)
                                                                : xlsx::Workbook::add(request.workbook);
  wb.on_sheet_finished([&listener](const xlsx::Worksheet& ws) { listener.sheet_finished(ws); });
  remember_season_folder(request, summary);
  const auto index = season::GameIndex::build(folder);
  season::RecordReader games(folder.path(season::SeasonFile::Games), season::record_length(season::SeasonFile::Games));
  const run::SeasonData season{tables, index, games};
  uint64_t skipped_teams = 0, replaced = 0;
  // The sheets of this run by their names' case-free key, in the order first
  // written, with the name each now has and whose it is.
  std::vector<std::string> written;
  std::map<std::string, std::pair<std::string, const run::RunInputs*>> written_for;
  for (size_t i = 0; i < players.size(); ++i) {
    const auto& who = players[i];
    listener.player_started(static_cast<int>(i) + 1, static_cast<int>(players.size()), who.player_name);
    const auto result = run::Write_Player_Sheet(wb, season, request.colours, who);
    ++summary.players;
    skipped_teams += result.skipped_records;
    replaced += result.replaced_records;
    for (const auto& name : result.sheets) {
      const std::string key = xlsx::sheet_name_key(name);
      auto [earlier, first] = written_for.try_emplace(key, name, &who);
      if (first) written.push_back(key);
      const auto& [earlier_name, earlier_who] = earlier->second;
      if (!first && earlier_who->player_idx != who.player_idx) {
        summary.skipped.push_back("the sheet " + earlier_name + " of " + describe(*earlier_who) +
                                  ", replaced by that of " + describe(who) + " under the same sheet name");
      }
      earlier->second = {name, &who};
    }
    if (result.status == run::RunStatus::NoStats) ++summary.without_stats;
    if (result.status == run::RunStatus::Failed) {
      ++summary.failed;
      listener.player_failed(describe(who), result.failure);
    }
  }
  report_folder(folder, load.report, rebuild, index, summary.skipped);
  if (skipped_teams) summary.skipped.push_back(std::to_string(skipped_teams) + " game record(s) naming a team outside 0..60");
  if (replaced) {
    summary.skipped.push_back(std::to_string(replaced) +
                              " game record(s) of a player's second game on a date, each replaced by a later record of "
                              "that date");
  }
  // One player's run is saved whole or not at all; a team run saves the
  // players that could be written.
  if (written.empty() || (request.player && summary.failed)) return summary;
  wb.save();
  summary.saved = true;
  summary.sheets = static_cast<int>(written.size());
  for (const auto& key : written) listener.sheet_written(written_for.at(key).first);
  return summary;
}

}  // namespace

ProcessSummary run_process(const ProcessRequest& request, season::SeasonTables& tables, ProcessListener& listener) {
  try {
    return process(request, tables, listener);
  } catch (const std::bad_alloc&) {
    throw ProcessError("out of memory; " + request.workbook.string() + " is as it was");
  }
}

}  // namespace sheet
