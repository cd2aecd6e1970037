#include "sheet/session.h"

#include <algorithm>
#include <fstream>

#include "colours/scheme_file.h"
#include "platform/file.h"
#include "platform/file_probe.h"
#include "text/number_text.h"
#include "xlsx/sheet_name.h"
#include "xlsx/workbook.h"
#include "platform/path_text.h"

namespace sheet {
namespace {

using season::PlayerTable;

std::string describe(const run::RunInputs& who) { return who.player_name + " (#" + std::to_string(who.player_idx) + ")"; }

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
  if (team_run) rebuild_ = season::rebuild_player_table(folder_, tables_.players());
}

void Session::require_team(int team) const {
  const bool known = std::any_of(load_.teams.begin(), load_.teams.end(),
                                 [&](const season::TeamListEntry& e) { return e.team_no == team; });
  if (!known) throw ProcessError("no team number " + std::to_string(team) + " in " + platform::utf8_of(folder_.dir()));
}

run::RunInputs Session::one_player(int team, int player) const {
  const auto roster = season::roster_entries(load_.team_records, tables_.players(), team);
  const bool listed = std::any_of(roster.begin(), roster.end(), [&](const season::RosterEntry& e) {
    return text::parse_number<int>(e.number) == player;
  });
  if (!listed || !PlayerTable::in_range(player)) {
    throw ProcessError("no player #" + std::to_string(player) + " on the roster of team " + std::to_string(team));
  }
  const auto& players = tables_.players();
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
      if (v <= 10000) continue;
      if (const auto id = players.game_log_number(v)) list.push_back({v, *id, players.row(v).name, team});
    }
  }
  if (list.size() >= 10) return list;
  for (const auto& t : load_.team_records) {
    if (t.team_no != team || t.status != 0) continue;
    for (int v : t.second_roster) {
      if (v < 0 || players.row(v).name.empty()) continue;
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
    index_.emplace(season::GameIndex::build(folder_, game_teams_));
    const auto used = std::find_if(load_.team_records.begin(), load_.team_records.end(),
                                   [](const season::TeamRecord& t) { return t.used(); });
    data_.emplace(run::SeasonData{tables_, *index_, used == load_.team_records.end() ? 0 : used->year});
  }
  return *data_;
}

void Session::report(ProcessSummary& summary) const {
  for (auto& line : season::missing_lines(folder_)) summary.warnings.push_back(std::move(line));
  auto& skipped = summary.skipped;
  season::LoadReport report = load_.report;
  report.players_out_of_range = std::max(report.players_out_of_range, rebuild_.second_out_of_range);
  for (auto& line : season::skipped_lines(folder_, report)) skipped.push_back(std::move(line));
  if (!index_) return;
  if (index_->bad_dates()) {
    skipped.push_back(std::to_string(index_->bad_dates()) + " game record(s) with a date that is not in the calendar");
  }
  if (index_->trailing_bytes()) {
    skipped.push_back(std::to_string(index_->trailing_bytes()) + " bytes of a partial record at the end of " +
                      platform::utf8_of(folder_.path(season::SeasonFile::Games)));
  }
}

void WorkbookRun::run(Session& session, const colours::ColourSettings& colours, bool charts,
                        const run::RunInputs& who, int index, int total) {
  if (listener_.cancelled()) throw ProcessCancelled(cancelled_text(wb_.path()));
  listener_.player_started(index, total, who.player_name);
  const auto result = run::Write_Player_Sheet(wb_, session.data(), colours, who, charts, owners_);
  ++summary_.players;
  skipped_teams_ += result.skipped_records;
  replaced_ += result.replaced_records;
  for (const auto& line : result.renamed) summary_.warnings.push_back(line);
  for (const auto& name : result.sheets) {
    // The same player run twice (on two rosters of his team) writes his sheet again.
    if (owners_.emplace(xlsx::sheet_name_key(name), who.player_idx).second) written_.push_back(name);
  }
  if (result.status == run::RunStatus::NoStats) ++summary_.without_stats;
  if (result.status == run::RunStatus::Failed) {
    ++summary_.failed;
    listener_.player_failed(describe(who), result.failure);
  }
}

ProcessSummary WorkbookRun::finish(bool all_or_nothing) {
  if (skipped_teams_) {
    summary_.skipped.push_back(std::to_string(skipped_teams_) + " game record(s) naming a team outside 0..60");
  }
  if (replaced_) {
    summary_.skipped.push_back(std::to_string(replaced_) +
                               " game record(s) of a player's second game on a date, each replaced by a later record "
                               "of that date");
  }
  if (written_.empty() || (all_or_nothing && summary_.failed)) return summary_;
  // The save puts a new file in the workbook's place: its other names keep the earlier one.
  if (const unsigned links = platform::other_links(wb_.path())) {
    summary_.warnings.push_back(platform::utf8_of(wb_.path()) + " has " + std::to_string(links) +
                                " other hard link(s); they keep the earlier version, the workbook under this name "
                                "is the one saved");
  }
  wb_.save();
  summary_.saved = true;
  summary_.sheets = static_cast<int>(written_.size());
  for (const auto& name : written_) listener_.sheet_written(name);
  return summary_;
}

std::filesystem::path nearest_existing_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  auto p = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal();
  while (!std::filesystem::is_directory(p, ec) && p.has_relative_path()) p = p.parent_path();
  return p;
}

std::vector<std::string> summary_notes(const ProcessSummary& summary) {
  std::vector<std::string> notes;
  for (const auto& line : summary.skipped) notes.push_back("skipped " + line);
  notes.insert(notes.end(), summary.warnings.begin(), summary.warnings.end());
  return notes;
}

std::string written_text(const ProcessSummary& summary, const std::filesystem::path& book) {
  if (summary.saved) {
    return "Wrote " + std::to_string(summary.sheets) + (summary.sheets == 1 ? " sheet" : " sheets") + " to " +
           platform::utf8_of(book);
  }
  std::error_code ec;
  return std::filesystem::exists(book, ec) ? "No sheets written; " + platform::utf8_of(book) + " is unchanged"
                                           : "No sheets written; no workbook was created";
}

void remember_season_folder(const std::filesystem::path& season_dir, const std::filesystem::path& folder,
                            std::vector<std::string>& warnings) {
  if (folder.empty()) return;
  const std::filesystem::path file = platform::find_file(folder, kLastDirFileName);
  if (platform::non_file_at(file)) {
    warnings.push_back(platform::utf8_of(file) + " is not a regular file; the season folder is not remembered");
    return;
  }
  try {
    colours::write_settings_file(file, platform::utf8_of(std::filesystem::absolute(season_dir).lexically_normal()) + "\r\n");
  } catch (const std::runtime_error& e) {
    warnings.push_back(std::string(e.what()) + "; the season folder is not remembered");
  }
}

std::filesystem::path folder_written(const std::filesystem::path& workbook) {
  std::error_code ec;
  const auto target = std::filesystem::weakly_canonical(workbook, ec);
  return (ec ? workbook : target).parent_path();
}

void refuse_writing_into_season(const std::filesystem::path& season_dir, const std::filesystem::path& workbook_dir,
                                const std::filesystem::path& remember_in, const std::string& written) {
  auto same = [&](const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::equivalent(dir.empty() ? "." : dir, season_dir, ec);
  };
  if (same(workbook_dir)) {
    throw ProcessError(written + " in " + (workbook_dir.empty() ? std::string(".") : platform::utf8_of(workbook_dir)) +
                       " would be written into the season folder " + platform::utf8_of(season_dir) +
                       ", which is never written; choose another folder for it");
  }
  std::error_code ec;
  if (!std::filesystem::exists(workbook_dir, ec) && same(nearest_existing_folder(workbook_dir))) {
    throw ProcessError("the folder " + platform::utf8_of(workbook_dir) + " would be made in the season folder " +
                       platform::utf8_of(season_dir) + ", which is never written; choose another folder for " +
                       (written == "a workbook" ? "the workbooks" : "it"));
  }
  if (remember_in.empty()) return;
  if (const std::string why = season_working_folder_refusal(remember_in); !why.empty()) throw ProcessError(why);
}

std::string season_working_folder_refusal(const std::filesystem::path& work_dir) {
  if (!season::SeasonFolder(work_dir).is_season_folder()) return "";
  return "the working folder " + platform::utf8_of(work_dir) + " is a season folder, which is never written; work from " +
         "another folder (it keeps " + colours::kSchemeFileName + " and " + kLastDirFileName + ")";
}

xlsx::Workbook take_workbook(const std::filesystem::path& path, bool replace, ProcessListener& listener) {
  const xlsx::LockWait wait{.patience = kLockPatience,
                            .waiting = [&listener](const std::string& message) { listener.waiting(message); },
                            .cancelled = [&listener] { return listener.cancelled(); }};
  try {
    return replace ? xlsx::Workbook::replace(path, wait) : xlsx::Workbook::open_or_add(path, wait);
  } catch (const xlsx::WaitCancelled&) {
    throw ProcessCancelled(cancelled_text(path));
  }
}

std::string cancelled_text(const std::filesystem::path& workbook) {
  return "Cancelled; nothing was written, and " + platform::utf8_of(workbook) + " is as it was";
}

}  // namespace sheet
