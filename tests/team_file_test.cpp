/*
 * Checks how the season's team file becomes the listed teams, the team and player tables, and team
 * rosters. list_of writes the given records to a fresh folder as xqrteam.dat, reads the file back
 * and builds the list, filling the caller's table as it goes. texts keeps only the shown text of
 * roster entries, so whole lists compare at once. The folder tests look at which files a season
 * folder needs and how their names are matched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "season/season_tables.h"
#include "tests/season_fixture.h"

using namespace season;
using fixture::player;
using fixture::team;

namespace {

// The TempDir is removed on return, so only the list and the filled table outlast the call.
TeamList list_of(const std::vector<TeamRecord>& teams, TeamTable& table) {
  fixture::TempDir dir;
  fixture::write_file(dir / "xqrteam.dat", teams, tools::encode_team);
  return read_team_list(read_team_file(SeasonFolder(dir.path())), table);
}

std::vector<std::string> texts(const std::vector<RosterEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.text);
  return out;
}

}  // namespace

// Only teams of status 0 and a year above 1800 are listed, in file order rather than by number (9
// before 2). Teams left out also leave their table rows empty.
TEST(TeamList, UsesStatus0AndYearsAfter1800InRecordOrder) {
  auto y1800 = team(3, "Old", "Timers", "OLD");
  y1800.year = 1800;
  auto y1801 = team(2, "New", "Kids", "NEW");
  y1801.year = 1801;
  auto retired = team(4, "Gone", "Away", "GON");
  retired.status = 1;
  TeamTable table;
  const auto list = list_of({team(9, "Zeta", "Last", "ZZZ"), y1800, y1801, retired}, table);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].text, "9 Zeta Last");
  EXPECT_EQ(list.entries[1].text, "2 New Kids");
  EXPECT_EQ(table.row(3).city, "");
  EXPECT_EQ(table.row(4).city, "");
}

// A 16-letter city and name are shown whole. An empty city still keeps its separating space,
// giving two spaces after the number.
TEST(TeamList, FullWidthAndEmptyTexts) {
  TeamTable table;
  const auto list = list_of({team(5, "Abcdefghijklmnop", "Qrstuvwxyzabcdef", "XYZ"), team(6, "", "Nobody", "NOB")},
                            table);
  EXPECT_EQ(list.entries[0].text, "5 Abcdefghijklmnop Qrstuvwxyzabcdef");
  EXPECT_EQ(table.row(5).abbreviation, "XYZ");
  EXPECT_EQ(list.entries[1].text, "6  Nobody");
}

// Both records of team 7 are listed, but the table row holds the names of the last one read.
TEST(TeamList, DuplicateTeamNumberListsBothAndKeepsTheLaterNames) {
  TeamTable table;
  const auto list = list_of({team(7, "First", "Seven", "FST"), team(7, "Second", "Seven", "SND")}, table);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(table.row(7).city, "Second");
  EXPECT_EQ(table.row(7).abbreviation, "SND");
}

// Team numbers run from 0 to 60. 61 and -1 are neither listed nor stored, but are counted in
// out_of_range.
TEST(TeamList, TeamNumberOutsideTheTableIsSkippedAndCounted) {
  TeamTable table;
  const auto list = list_of({team(61, "Too", "High", "HI"), team(-1, "Too", "Low", "LO"), team(60, "Edge", "Ok", "OK"),
                             team(0, "Zero", "Ok", "ZR")},
                            table);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.out_of_range, 2);
  EXPECT_EQ(table.row(60).city, "Edge");
  EXPECT_EQ(table.row(0).city, "Zero");
}

// Only whole records are read, and the 400 bytes of the cut record are reported as trailing_bytes.
TEST(TeamFile, TrailingPartialRecordIsIgnored) {
  fixture::TempDir dir;
  auto bytes = tools::encode_team(team(1, "Whole", "One", "ONE"));
  const auto second = tools::encode_team(team(2, "Half", "Two", "TWO"));
  bytes.insert(bytes.end(), second.begin(), second.begin() + 400);  // rounds up to two records
  tools::write_records(dir / "xqrteam.dat", {bytes});
  const auto file = read_team_file(SeasonFolder(dir.path()));
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_EQ(file.trailing_bytes, 400u);
}

// The team and player files are found under upper- and mixed-case names.
TEST(SeasonFolder, FindsFilesWhateverTheirCase) {
  fixture::TempDir dir;
  fixture::write_season(dir.path(), {team(1, "Upper", "Case", "UPC")}, {player(10001, 1, 1, "Doe", "John")});
  std::filesystem::rename(dir / "xqrteam.dat", dir / "XQRTEAM.DAT");
  std::filesystem::rename(dir / "xqrplyr.dat", dir / "XqrPlyr.Dat");
  SeasonTables tables;
  const auto load = tables.load_folder(SeasonFolder(dir.path()));
  ASSERT_TRUE(load.season_folder);
  ASSERT_EQ(load.teams.size(), 1u);
  EXPECT_EQ(tables.players().row(10001).name, "Doe, John");
}

// An empty team, organisation or park file means the folder is not taken as a season folder. No
// teams load, and team row 1 stays empty.
TEST(SeasonFolder, NeedsNonEmptyTeamOrganisationAndParkFiles) {
  for (const char* name : {"xqrteam.dat", "xqrorg.dat", "xqrpark.dat"}) {
    fixture::TempDir dir;
    fixture::write_season(dir.path(), {team(1, "A", "B", "AAA")}, {});
    fixture::write_bytes(dir / name, "");
    SeasonTables tables;
    const auto load = tables.load_folder(SeasonFolder(dir.path()));
    EXPECT_FALSE(load.season_folder) << name;
    EXPECT_TRUE(load.teams.empty());
    EXPECT_EQ(tables.teams().row(1).city, "");
  }
}

// Loading the second folder must not keep player 10001's name from the first one. So team 2's
// roster, which lists only 10001, comes out empty, and neither the player file nor xqrgbg.dat is
// created.
TEST(SeasonFolder, MissingPlayerFileIsNeitherAnErrorNorCreatedNorFilledFromAnEarlierFolder) {
  fixture::TempDir first, dir;
  fixture::write_season(first.path(), {team(1, "A", "B", "AAA")}, {player(10001, 1, 1, "Earlier", "Name")});
  fixture::write_season(dir.path(), {team(1, "A", "B", "AAA")}, {});
  auto t = team(2, "C", "D", "CCC");
  t.roster[0] = 10001;
  fixture::write_file(dir / "xqrteam.dat", std::vector<TeamRecord>{t}, tools::encode_team);
  std::filesystem::remove(dir / "xqrplyr.dat");
  SeasonTables tables;
  tables.load_folder(SeasonFolder(first.path()));
  const auto load = tables.load_folder(SeasonFolder(dir.path()));
  EXPECT_TRUE(load.season_folder);
  EXPECT_FALSE(std::filesystem::exists(dir / "xqrplyr.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "xqrgbg.dat"));
  const auto roster = roster_entries(read_team_file(SeasonFolder(dir.path())).records, tables.players(), 2);
  EXPECT_TRUE(roster.empty()) << texts(roster).front();
}

// A first-roster entry shows the roster number itself, since the row's number field is never set
// here.
TEST(RosterList, EntryShowsNameAndPlayerNumber) {
  PlayerTable players;
  players.row(12345).name = "Smith, John";
  auto t = team(4, "A", "B", "AAA");
  t.roster[3] = 12345;
  EXPECT_EQ(texts(roster_entries({t}, players, 4)), std::vector<std::string>{"Smith, John #12345"});
}

// With 9 named players the second roster is read. Rows 0 and 77 show their number fields, while
// -5, the unnamed row 78 and the -1 fill are left out, giving 11 entries. With 10 named, nothing
// of the second roster appears.
TEST(RosterList, SecondRosterFollowsOnlyWhenFewerThanTenNamed) {
  for (int named : {9, 10}) {
    PlayerTable players;
    auto t = team(4, "A", "B", "AAA");
    for (int i = 0; i < named; ++i) {
      t.roster[i] = static_cast<int16_t>(10001 + i);
      players.row(10001 + i).name = "P" + std::to_string(i) + ", X";
    }
    t.roster[named] = 10500;  // no name: left out
    t.second_roster.fill(-1);
    t.second_roster[0] = 0;   // row 0 has a name here, and 0 is a valid second number
    t.second_roster[1] = 77;
    t.second_roster[2] = -5;  // no such row
    t.second_roster[3] = 78;  // no name
    players.row(0).name = "Zero, Z";
    players.row(0).number = "20000";
    players.row(77).name = "Second, S";
    players.row(77).number = "20077";
    const auto entries = texts(roster_entries({t}, players, 4));
    if (named == 10) {
      EXPECT_EQ(entries.size(), 10u);
    } else {
      ASSERT_EQ(entries.size(), 11u);
      EXPECT_EQ(entries[9], "Zero, Z #20000");
      EXPECT_EQ(entries[10], "Second, S #20077");
    }
  }
}

// Every status-0 record of team 4 adds its roster, whatever its year, in record order. The
// status-2 record and team 5's record add nothing.
TEST(RosterList, AllStatus0RecordsOfTheTeamTakePart) {
  PlayerTable players;
  players.row(10001).name = "One, A";
  players.row(10002).name = "Two, B";
  players.row(10003).name = "Three, C";
  auto a = team(4, "A", "B", "AAA");
  a.roster[0] = 10001;
  auto b = team(4, "A", "B", "AAA");
  b.roster[0] = 10002;
  b.year = 1700;  // the roster does not look at the year
  auto c = team(4, "A", "B", "AAA");
  c.roster[0] = 10003;
  c.status = 2;
  auto other = team(5, "A", "B", "AAA");
  other.roster[0] = 10003;
  EXPECT_EQ(texts(roster_entries({a, other, b, c}, players, 4)),
            (std::vector<std::string>{"One, A #10001", "Two, B #10002"}));
}
