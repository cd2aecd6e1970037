#pragma once
// The team file "xqrteam.dat": 746-byte records with the team's names and its
// two rosters. TeamTable keeps the names by team number across folder loads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/fields.h"
#include "season/season_folder.h"

namespace season {

namespace team_layout {
constexpr size_t kRosterSlots = 80;
}  // namespace team_layout

struct TeamRecord {
  int16_t status = 0;
  int16_t team_no = 0;
  int16_t year = 0;
  std::string city, nickname, abbrev;
  std::array<int16_t, team_layout::kRosterSlots> second_roster{};  // by second player number
  std::array<int16_t, team_layout::kRosterSlots> roster{};         // by player number

  // Listed in the team list: status 0 and a year after 1800.
  bool used() const { return status == 0 && year > 1800; }
};

// The record's fields at their offsets, for visit(member, field): read by
// decode_team, written by the sample season's encoder.
template <class Team, class Visit>
void team_fields(Team& t, const Visit& visit) {
  visit(t.status, IntField{0, true});
  visit(t.team_no, IntField{2, true});
  visit(t.year, IntField{6, true});
  visit(t.city, TextField{15, 16});
  visit(t.nickname, TextField{31, 16});
  visit(t.abbrev, TextField{91, 3});
  visit(t.second_roster, IntField{98, true});
  visit(t.roster, IntField{258, true});
}

TeamRecord decode_team(RecordView rec);

struct TeamRow {
  std::string city, nickname, abbreviation;
};

// Team names by team number 0..60; rows not met in a load keep what they held.
class TeamTable {
 public:
  static constexpr int kFirst = 0, kLast = 60;
  static bool in_range(int team_no) { return team_no >= kFirst && team_no <= kLast; }

  const TeamRow& row(int team_no) const { return rows_.at(team_no); }
  TeamRow& row(int team_no) { return rows_.at(team_no); }

 private:
  std::array<TeamRow, kLast + 1> rows_;
};

// Every record of the team file in file order (missing file: none).
struct TeamFile {
  std::vector<TeamRecord> records;
  uint64_t trailing_bytes = 0;  // a partial record at the end, ignored
};
TeamFile read_team_file(const SeasonFolder& folder);

struct TeamListEntry {
  int team_no;
  std::string text;  // "12 Springfield Isotopes"
};

// The team number a team-list entry's text begins with; nothing when it begins with none.
std::optional<int> team_of_entry(std::string_view text);

struct TeamList {
  std::vector<TeamListEntry> entries;
  int out_of_range = 0;  // used records whose team number has no TeamTable row
};

// The team list in record order; writes the names of each listed team into table.
TeamList read_team_list(const TeamFile& file, TeamTable& table);

}  // namespace season
