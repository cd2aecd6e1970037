/*
 * Runs PROCESS for several teams on one Session, which reads the season and the games of every
 * planned team once. Then it writes all teams into one workbook, or each team into a workbook
 * named by team_workbook_names in a folder. Progress counts teams and players across the whole
 * run. In folder mode a failing workbook is recorded and the others go on. Running out of memory
 * ends the run.
 */
#include "sheet/league.h"

#include <algorithm>
#include <map>
#include <new>
#include <set>

#include "sheet/session.h"
#include "sheet/team_plan.h"
#include "xlsx/package.h"
#include "xlsx/workbook.h"
#include "platform/file_names.h"
#include "platform/path_text.h"
#include "sheet/workbook_run.h"
#include "sheet/last_dir.h"
#include "sheet/writing_places.h"

namespace sheet {
namespace {

// Builds a workbook stem from an abbreviation: unfit characters become '_', and a blank stem
// becomes "Team" plus the number.
std::string file_stem(const std::string& abbreviation, int team) {
  std::string stem;
  for (unsigned char c : abbreviation) stem += platform::unfit_in_file_name(c) ? '_' : static_cast<char>(c);
  // npos for "", "  " or "..": nothing but spaces and dots.
  const bool blank = stem.find_first_not_of(" .") == std::string::npos;  // nor "", ".", ".."
  if (blank) return "Team" + std::to_string(team);
  // What Windows still refuses, with no character it forbids left, is a
  // device's name ("CON") or a name ending in a dot or space: an underscore ends it.
  if (!platform::windows_name_refusal(stem).empty()) stem += '_';
  return stem;
}

// How far the whole run is, for the listener: teams and players started of all.
struct Progress {
  int team = 0, teams = 0;
  int player = 0, players = 0;
};

// The teams' runs into one workbook.
ProcessSummary write_teams(Session& session, const LeagueRequest& request, const std::vector<const TeamPlan*>& teams,
                           const std::filesystem::path& book, ProcessListener& listener, Progress& progress) {
  // Opened or created without replacing an existing file.
  xlsx::Workbook wb = take_workbook(book, false, listener);
  wb.on_sheet_finished([&listener](const xlsx::Worksheet& ws) { listener.sheet_finished(ws); });
  WorkbookRun book_run(wb, listener);
  for (const TeamPlan* team : teams) {
    // Counted before the call, so indexes start at 1 and keep going across workbooks.
    listener.team_started(++progress.team, progress.teams, team->text);
    for (const auto& line : team->skipped) book_run.summary().skipped.push_back(line);
    for (const auto& who : team->players) {
      book_run.run(session, request.colours, request.charts, who, ++progress.player, progress.players);
    }
  }
  // Saves the players that could be written, as a team run does.
  return book_run.finish(false);
}

std::vector<WorkbookSummary> league(const LeagueRequest& request, season::SeasonTables& tables,
                                   ProcessListener& listener) {
  const bool one_book = !request.workbook.empty();
  // One workbook: the folder it sits in may not be the season folder. Otherwise the workbook
  // folder itself may not be.
  refuse_writing_into_season(request.season_dir, one_book ? folder_written(request.workbook) : request.workbook_dir,
                             request.remember_in);
  // A team run, so the player table is rebuilt.
  Session session(request.season_dir, tables, true);
  const auto teams = plan_teams(request.teams, session);
  std::vector<int> numbers;
  for (const auto& t : teams) numbers.push_back(t.team);
  // Games are read once, for every planned team together.
  session.read_games_of(std::move(numbers));
  Progress progress;
  progress.teams = static_cast<int>(teams.size());
  for (const auto& t : teams) progress.players += static_cast<int>(t.players.size());
  std::vector<std::string> warnings;
  // Remembered before any workbook is written, so a later failure does not undo it.
  remember_season_folder(request.season_dir, request.remember_in, warnings);
  std::vector<WorkbookSummary> done;
  if (one_book) {
    std::vector<const TeamPlan*> all;
    for (const auto& t : teams) all.push_back(&t);
    done.push_back({request.workbook, write_teams(session, request, all, request.workbook, listener, progress)});
  } else {
    std::error_code ec;
    // An existing folder is not an error.
    std::filesystem::create_directories(request.workbook_dir, ec);
    if (ec) throw ProcessError(platform::utf8_of(request.workbook_dir) + ": cannot be made a folder for the workbooks (" + ec.message() + ")");
    std::vector<std::pair<int, std::string>> abbreviations;
    for (const auto& t : teams) abbreviations.emplace_back(t.team, tables.teams().row(t.team).abbreviation);
    const auto names = team_workbook_names(abbreviations);
    for (size_t i = 0; i < teams.size(); ++i) {
      const auto book = request.workbook_dir / platform::path_of(names[i]);
      // Keeps the count at the team's start, so a failure can move progress past all of its
      // players. Example: teams of 20, and the second fails after 5 players. started is 20, so
      // progress.player becomes 40 and the third team begins at 41.
      const int started = progress.player;
      try {
        done.push_back({book, write_teams(session, request, {&teams[i]}, book, listener, progress)});
      } catch (const std::bad_alloc&) {
        // Rethrown so that run_league turns it into a ProcessError for the whole run.
        throw;
      } catch (const std::exception& e) {  // this team's workbook only: the others go on
        ProcessSummary left{};
        // Every player of the failed team counts as failed.
        left.players = left.failed = static_cast<int>(teams[i].players.size());
        done.push_back({book, left, e.what()});
        progress.team = static_cast<int>(i) + 1;
        progress.player = started + left.players;
      }
    }
  }
  // The season report goes into the last workbook's summary and the remembering warnings into the
  // first.
  session.report(done.back().summary);  // what the season's files lack or hold in excess, once
  for (auto& w : warnings) done.front().summary.warnings.push_back(std::move(w));
  return done;
}

}  // namespace

std::vector<std::string> team_workbook_names(const std::vector<std::pair<int, std::string>>& teams) {
  std::map<std::string, int> uses;  // by the name's key
  std::vector<std::string> stems;
  for (const auto& [team, abbreviation] : teams) {
    stems.push_back(file_stem(abbreviation, team));
    // Counts stems by xlsx::part_name_key, so stems with the same key are counted together.
    ++uses[xlsx::part_name_key(stems.back())];
  }
  std::vector<std::string> names;
  std::set<std::string> taken;  // by key: a told-apart "A-1" may be another team's own abbreviation
  for (size_t i = 0; i < teams.size(); ++i) {
    const std::string number = "-" + std::to_string(teams[i].first);
    // Example: teams 1 and 5 both "A", team 7 "A-1". Team 1 gets "A-1" and team 5 gets "A-5". Team
    // 7's own "A-1" is taken, so the loop makes it "A-1-7".
    std::string name = stems[i] + (uses[xlsx::part_name_key(stems[i])] > 1 ? number : "");
    while (taken.count(xlsx::part_name_key(name))) name += number;
    taken.insert(xlsx::part_name_key(name));
    names.push_back(name + ".xlsx");
  }
  return names;
}

std::vector<WorkbookSummary> run_league(const LeagueRequest& request, season::SeasonTables& tables,
                                        ProcessListener& listener) {
  try {
    return league(request, tables, listener);
  } catch (const std::bad_alloc&) {
    // Turns running out of memory into a ProcessError for the caller.
    throw ProcessError("out of memory; the workbook being written is as it was");
  }
}

}  // namespace sheet
