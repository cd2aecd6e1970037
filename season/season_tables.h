#pragma once
// The tables a season folder fills when it is chosen, and the two lists the
// user picks from: the team list and a team's roster list.
#include <stdexcept>
#include <string>
#include <vector>

#include "season/player_file.h"
#include "season/season_folder.h"
#include "season/team_file.h"

namespace season {

// What a folder load met that the tables could not hold, for the caller to report.
struct LoadReport {
  int teams_out_of_range = 0;
  int players_out_of_range = 0;
  uint64_t team_trailing_bytes = 0;
  uint64_t player_trailing_bytes = 0;
};

// What a load left out, one line each ("3 team record(s) with a team number outside 0..60").
std::vector<std::string> skipped_lines(const SeasonFolder& folder, const LoadReport& report);

// The season files a season folder can do without but no run can: the player
// file (no names, so no rosters) and the game file (no games), one line each
// for those that are missing or empty ("…/xqrplyr.dat is missing or empty: …").
std::vector<std::string> missing_lines(const SeasonFolder& folder);

// A folder chosen as a season folder that is none.
class NotASeasonFolder : public std::runtime_error {
 public:
  explicit NotASeasonFolder(const SeasonFolder& folder);
};

struct FolderLoad {
  bool season_folder = false;  // false: nothing was read and the tables are empty
  std::vector<TeamListEntry> teams;
  std::vector<TeamRecord> team_records;  // every record of the team file, for the rosters
  LoadReport report;
};

// TeamTable and PlayerTable live as long as the object; each folder load
// empties them first, so that they only ever hold what one folder holds.
class SeasonTables {
 public:
  FolderLoad load_folder(const SeasonFolder& folder);
  // The same, for callers that cannot go on without the season: throws NotASeasonFolder.
  FolderLoad load_season(const SeasonFolder& folder);

  const TeamTable& teams() const { return teams_; }
  TeamTable& teams() { return teams_; }
  const PlayerTable& players() const { return players_; }
  PlayerTable& players() { return players_; }

 private:
  TeamTable teams_;
  PlayerTable players_;
};

struct RosterEntry {
  std::string text;    // "Smith, John #12345"
  std::string number;  // the text after " #"
};

// The roster list of team_no: the named players of its Roster; when fewer
// than 10, followed by the named players of its SecondRoster. Only records of
// that team with Status 0 take part, in file order.
std::vector<RosterEntry> roster_entries(const std::vector<TeamRecord>& teams, const PlayerTable& players,
                                        int team_no);

}  // namespace season
