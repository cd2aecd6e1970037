#pragma once
// Several teams in one run, reading the season once: every team's PROCESS
// into one workbook, or each into a workbook of its own in a folder.
#include <filesystem>
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "season/season_tables.h"
#include "sheet/process.h"

namespace sheet {

struct LeagueRequest {
  std::filesystem::path season_dir;
  std::vector<int> teams;              // in this order; empty: every team, in team-list order
  std::filesystem::path workbook;      // every team into this workbook, or
  std::filesystem::path workbook_dir;  // each team into <abbreviation>.xlsx in this folder
  colours::ColourSettings colours;
  std::filesystem::path remember_in = {};  // the folder of "LastDir.txt"; none when empty
  bool charts = false;  // each sheet also gets a chart of its to-date rates
};

struct WorkbookSummary {
  std::filesystem::path workbook;
  ProcessSummary summary;
  std::string failure = {};  // why the workbook was left as it was; empty when it was saved
};

// One summary per workbook, in the order written. Into one workbook, a
// failure is thrown, as run_process throws it. Into a folder, a workbook that
// cannot be opened or saved is left as it was, its failure and its team's
// players (as not written) are in its summary, and the other teams go on.
std::vector<WorkbookSummary> run_league(const LeagueRequest& request, season::SeasonTables& tables,
                                        ProcessListener& listener);

// The file name of each team's workbook, by its abbreviation ("ALD.xlsx"):
// characters a file name may not hold become "_", a team without one is
// "Team12.xlsx", and two teams whose names would be the same (ignoring case)
// are told apart by their numbers ("ALD-12.xlsx").
std::vector<std::string> team_workbook_names(const std::vector<std::pair<int, std::string>>& teams);

}  // namespace sheet
