#pragma once
// What PROCESS runs share: one read of the season folder (its tables, the
// game index, the game file), and the run of players into one
// workbook, which it saves and reports.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run/player_run.h"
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

// The players run into one workbook and the sheets they left in it.
class WorkbookRun {
 public:
  WorkbookRun(xlsx::Workbook& wb, ProcessListener& listener) : wb_(wb), listener_(listener) {}

  // Runs one player; index and total number him for the listener.
  void run(Session& session, const colours::ColourSettings& colours, bool charts, const run::RunInputs& who, int index,
           int total);
  // Saves the workbook when it holds sheets of this run (and, unless
  // all_or_nothing, even when a player failed), announces its sheets, and says what was done.
  ProcessSummary finish(bool all_or_nothing);

  ProcessSummary& summary() { return summary_; }

 private:
  xlsx::Workbook& wb_;
  ProcessListener& listener_;
  ProcessSummary summary_;
  uint64_t skipped_teams_ = 0, replaced_ = 0;
  run::SheetOwners owners_;           // every sheet written, by its name's key, with its player
  std::vector<std::string> written_;  // their names, in the order first written
};

// The folder itself, or its nearest parent that exists: where a folder that
// is not there yet would be made, or what is left of one that went away.
std::filesystem::path nearest_existing_folder(const std::filesystem::path& dir);

// What a run left out or met on the side, one line each, as both fronts say
// it: "skipped ..." for each record left out, then the warnings.
std::vector<std::string> summary_notes(const ProcessSummary& summary);

// What a run wrote into the workbook, as both fronts say it: "Wrote 3 sheets
// to BOOK", or that none were and the workbook is unchanged or was not made.
std::string written_text(const ProcessSummary& summary, const std::filesystem::path& book);

// Writes the season folder as the one line of LastDir.txt in folder (whatever
// the case of an existing file's name); a failure is a warning.
void remember_season_folder(const std::filesystem::path& season_dir, const std::filesystem::path& folder,
                            std::vector<std::string>& warnings);

// The folder a save of the workbook writes in: that of the file its name
// leads to, through any links.
std::filesystem::path folder_written(const std::filesystem::path& workbook);

// The season folder is only ever read: throws ProcessError when what is
// written ("a workbook", "the site") or LastDir.txt would go there.
void refuse_writing_into_season(const std::filesystem::path& season_dir, const std::filesystem::path& workbook_dir,
                                const std::filesystem::path& remember_in, const std::string& written = "a workbook");

// How long a run waits for another run that holds the workbook's lock.
constexpr std::chrono::seconds kLockPatience{120};

// The workbook at path, opened when it exists, else a new one (or, to
// replace it, a new one that takes its place); its lock held until it is
// saved or dropped. A wait for another run is told to the listener.
xlsx::Workbook take_workbook(const std::filesystem::path& path, bool replace, ProcessListener& listener);

// What a cancelled run says of its workbook.
std::string cancelled_text(const std::filesystem::path& workbook);

}  // namespace sheet
