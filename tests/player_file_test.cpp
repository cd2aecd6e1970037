/*
 * Tests for loading the player file into a PlayerTable, and for SeasonTables dropping an old
 * folder when another is loaded. Each test encodes player records into a temporary season folder,
 * loads them, and reads rows back both by player number and by second number. The table keeps only
 * in-range, active records with status 0, and joins names as "last, first". The record's category
 * chooses its game-log column, and the load report counts skipped records and leftover bytes.
 */
#include <gtest/gtest.h>

#include "season/player_file.h"
#include "season/season_tables.h"
#include "tests/season_fixture.h"

using namespace season;
using fixture::player;

namespace {

// Writes the records as xqrplyr.dat in a fresh temporary folder and loads them. The report is
// copied out only when a pointer is given. The table is returned by value, so it outlives the
// folder.
PlayerTable load(const std::vector<PlayerRecord>& records, PlayerLoad* report = nullptr) {
  fixture::TempDir dir;
  fixture::write_file(dir / "xqrplyr.dat", records, tools::encode_player);
  PlayerTable table;
  const auto r = load_player_table(SeasonFolder(dir.path()), table);
  if (report) *report = r;
  return table;
}

}  // namespace

TEST(PlayerTable, KeepsOnlyRecordsInsideTheNumberRangeAndActive) {
  struct Case {
    int number;
    int16_t status;
    int16_t active;
    bool kept;
  };
  // Worked bounds: number 9999 is dropped, 10000 and 32764 are kept, and 32765 is dropped. A
  // nonzero status drops the record, as does an active of 0 or a negative one, while 7 counts as
  // active.
  const Case cases[] = {{9999, 0, 1, false}, {10000, 0, 1, true}, {32764, 0, 1, true}, {32765, 0, 1, false},
                        {12000, 1, 1, false}, {12000, 0, 0, false}, {12000, 0, -3, false}, {12000, 0, 7, true}};
  for (const auto& c : cases) {
    auto p = player(c.number, 5, 777, "Doe", "John");
    p.status = c.status;
    p.active = c.active;
    const auto table = load({p});
    EXPECT_EQ(table.row(c.number).name, c.kept ? "Doe, John" : "") << c.number << " " << c.status << " " << c.active;
    // Looking up row 5, the second number, gives the player number as text, or "" when the record
    // was dropped.
    EXPECT_EQ(table.row(5).number, c.kept ? std::to_string(c.number) : "");
  }
}

TEST(PlayerTable, CategoryChoosesTheGameLogColumn) {
  struct Case {
    int category;
    const char* column2;
    const char* column3;
  };
  // Categories 1 and 2 fill game_log, category 3 fills game_log_alt, and 4 and 0 fill neither.
  const Case cases[] = {{1, "777", "0"}, {2, "777", "0"}, {3, "", "777"}, {4, "", ""}, {0, "", ""}};
  for (const auto& c : cases) {
    const auto table = load({player(12345, 5, 777, "Doe", "John", 2, c.category)});
    const auto& row = table.row(12345);
    EXPECT_EQ(row.game_log, c.column2) << c.category;
    EXPECT_EQ(row.game_log_alt, c.column3) << c.category;
    EXPECT_EQ(row.type, "2");
    EXPECT_EQ(row.name, "Doe, John");
  }
}

// The category-3 record sets game_log_alt to 888 without clearing the 777 already in game_log, and
// type comes from the later record.
TEST(PlayerTable, LaterCategory3RecordKeepsColumn2) {
  const auto table = load({player(12345, 5, 777, "Doe", "John", 1, 1), player(12345, 6, 888, "Doe", "John", 3, 3)});
  EXPECT_EQ(table.row(12345).game_log, "777");
  EXPECT_EQ(table.row(12345).game_log_alt, "888");
  EXPECT_EQ(table.row(12345).type, "3");
}

TEST(PlayerTable, FullWidthAndEmptyNames) {
  const auto table = load({player(10001, 1, 1, "Abcdefghijklmnop", "Abcdefghijklmn"), player(10002, 2, 2, "Solo", ""),
                           player(10003, 3, 3, " Spaced ", " x")});
  // Names are joined as they are, with no trimming, so inner and outer spaces stay.
  EXPECT_EQ(table.row(10001).name, "Abcdefghijklmnop, Abcdefghijklmn");
  EXPECT_EQ(table.row(10002).name, "Solo, ");
  EXPECT_EQ(table.row(10003).name, " Spaced ,  x");
}

TEST(PlayerTable, LaterRecordWinsAcrossRowKinds) {
  // The second record's second number is the first record's player number.
  const auto table = load({player(10005, 1, 1, "First", "A"), player(10006, 10005, 2, "Second", "B")});
  EXPECT_EQ(table.row(10005).name, "Second, B");
  // The name and number come from the later record, while game_log stays "1".
  EXPECT_EQ(table.row(10005).number, "10006");
  EXPECT_EQ(table.row(10005).game_log, "1");
}

TEST(PlayerTable, SecondNumberOutsideTheTableIsSkippedAndCounted) {
  PlayerLoad report;
  // A second number of -1 cannot index the table, so that record is skipped and counted, and only
  // one record loads.
  const auto table = load({player(10005, -1, 1, "Neg", "A"), player(10006, 7, 2, "Ok", "B")}, &report);
  EXPECT_EQ(table.row(10005).name, "");
  EXPECT_EQ(table.row(10006).name, "Ok, B");
  EXPECT_EQ(report.second_out_of_range, 1);
  EXPECT_EQ(report.loaded, 1);
}

TEST(PlayerTable, TrailingPartialRecordIsIgnored) {
  fixture::TempDir dir;
  auto bytes = tools::encode_player(player(10001, 1, 1, "Whole", "A"));
  auto partial = tools::encode_player(player(10002, 2, 2, "Part", "B"));
  // Only the first 100 bytes of a second record follow the whole one, and the load reports them as
  // trailing_bytes.
  bytes.insert(bytes.end(), partial.begin(), partial.begin() + 100);
  tools::write_records(dir / "xqrplyr.dat", {bytes});
  PlayerTable table;
  const auto report = load_player_table(SeasonFolder(dir.path()), table);
  EXPECT_EQ(table.row(10001).name, "Whole, A");
  EXPECT_EQ(table.row(10002).name, "");
  EXPECT_EQ(report.trailing_bytes, 100u);
}

TEST(SeasonTables, ASecondFolderLeavesNothingOfTheFirst) {
  fixture::TempDir first, second;
  fixture::write_season(first.path(), {fixture::team(1, "A", "B", "AAA")}, {player(10001, 1, 1, "Old", "Timer")});
  fixture::write_season(second.path(), {fixture::team(2, "C", "D", "CCC")}, {player(10002, 2, 2, "New", "Kid")});
  SeasonTables tables;
  // The second load_folder must clear the first folder's rows, not merge with them.
  tables.load_folder(SeasonFolder(first.path()));
  tables.load_folder(SeasonFolder(second.path()));
  EXPECT_EQ(tables.players().row(10001).name, "");
  EXPECT_EQ(tables.players().row(10002).name, "New, Kid");
  EXPECT_EQ(tables.teams().row(1).abbreviation, "");
  EXPECT_EQ(tables.teams().row(2).abbreviation, "CCC");
  // A folder that is no season leaves the tables empty too.
  tables.load_folder(SeasonFolder(first.path() / "nowhere"));
  EXPECT_EQ(tables.players().row(10002).name, "");
  EXPECT_EQ(tables.teams().row(2).abbreviation, "");
}
