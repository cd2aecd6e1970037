/*
 * Checks the generated sample season. One full-size season is written to a temporary folder once
 * for the whole suite, and its game records are decoded into a shared vector. The fixture tests
 * then check the season's teams, players and kinds, that each game's two sides agree on runs, and
 * the shape of the schedule. The option tests write small seasons of their own. They check that a
 * seed repeats its files, that a season scales to 61 teams, and that impossible options throw
 * std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "season/game_record.h"
#include "season/record_reader.h"
#include "season/season_tables.h"
#include "tests/season_fixture.h"
#include "tools/sample_season.h"

using namespace season;

namespace {

// Reads the game file record by record with a fixed record length and decodes each one, keeping
// file order.
std::vector<GameRecord> all_games(const std::filesystem::path& dir) {
  RecordReader reader(dir / "xqrgbg.dat", 292);
  std::vector<GameRecord> games;
  RecordView rec;
  while (reader.next(rec)) games.push_back(decode_game(rec));
  return games;
}

// The full-size season is written once for all the checks below.
class SampleSeason : public ::testing::Test {
 protected:
  // Both members are static pointers, so the season is written and read once and every TEST_F
  // below shares it. Value-initialised options are used, which the first test expects to give 30
  // teams.
  static void SetUpTestSuite() {
    dir_ = new fixture::TempDir;
    tools::write_sample_season(dir_->path(), {});
    games_ = new std::vector<GameRecord>(all_games(dir_->path()));
  }
  static void TearDownTestSuite() {
    delete games_;
    delete dir_;
  }
  static fixture::TempDir* dir_;
  static std::vector<GameRecord>* games_;
};
// Null until SetUpTestSuite runs.
fixture::TempDir* SampleSeason::dir_ = nullptr;
std::vector<GameRecord>* SampleSeason::games_ = nullptr;

}  // namespace

TEST_F(SampleSeason, IsASeasonFolderWithTeamsPlayersAndAllKinds) {
  SeasonTables tables;
  const auto load = tables.load_folder(SeasonFolder(dir_->path()));
  ASSERT_TRUE(load.season_folder);
  EXPECT_EQ(load.teams.size(), 30u);
  std::set<int> types, categories;
  bool accented = false;
  RecordReader reader(dir_->path() / "xqrplyr.dat", 656);
  RecordView rec;
  while (reader.next(rec)) {
    const auto p = decode_player(rec);
    types.insert(p.player_type);
    categories.insert(p.category);
    // Set once any player's display name holds either of the two given bytes.
    accented |= display_name(p).find_first_of("\xC3\xC5") != std::string::npos;
  }
  EXPECT_EQ(types, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(categories, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(accented);
  // Builds team 1's roster from the team file records and the loaded player table.
  const auto roster = roster_entries(read_team_file(SeasonFolder(dir_->path())).records, tables.players(), 1);
  EXPECT_EQ(roster.size(), 40u);
}

TEST_F(SampleSeason, BoxLinesAddUp) {
  // side = (date, home, visitor, team); each side's pitchers record the outs
  // and allow the runs the other side's batters make.
  std::map<std::tuple<int, int, int, int>, std::array<int, 4>> sides;  // outs, runs allowed, runs scored, hits
  for (const auto& g : *games_) {
    const auto& b = g.batting;
    EXPECT_GE(b[B_AB], b[B_H]);
    EXPECT_GE(b[B_H], b[B_2B] + b[B_3B] + b[B_HR]);
    EXPECT_GE(g.pitching[P_R], g.pitching[P_ER]);
    // Each game has two keys that differ only in player_team, one for each side, and all of that
    // side's player rows add into it.
    auto& s = sides[{g.date_code() * 10, g.home_team, g.visit_team, g.player_team}];
    s[0] += g.pitching[P_OUTS];
    s[1] += g.pitching[P_R];
    s[2] += b[B_R];
  }
  int checked = 0;
  for (const auto& [key, side] : sides) {
    const auto [date, home, visit, team] = key;
    // Swaps to the opposing side's key, so one side's runs allowed are compared with the runs its
    // opponent scored. For example, with home 3, visit 5 and team 5, the other side is 3.
    const int other = team == home ? visit : home;
    const auto it = sides.find({date, home, visit, other});
    ASSERT_NE(it, sides.end());
    EXPECT_EQ(side[1], it->second[2]) << "runs allowed by team " << team << " on " << date;
    // Every side has pitched at least 24 outs.
    EXPECT_GE(side[0], 24);
    ++checked;
  }
  // Guards against the loop passing because few sides were found.
  EXPECT_GT(checked, 4000);
}

TEST_F(SampleSeason, ScheduleHasDoubleheadersTradesAndThreePostseasonRounds) {
  std::map<int, int> games_of_team;  // regular-season pitching starts = games per team
  std::set<int> types;
  std::map<std::pair<int, int>, int> starts_per_day;  // (team, date) -> starts
  std::map<int, std::set<int>> teams_of_player;
  for (const auto& g : *games_) {
    types.insert(g.game_type);
    teams_of_player[g.player_no].insert(g.player_team);
    EXPECT_GE(g.month, 4);
    // Only regular-season starting-pitcher rows are counted, one per team per game, so the count
    // per team is its number of games. Two starts on one date mark a doubleheader.
    if (g.pitching[P_GS] == 1 && !g.postseason()) {
      ++games_of_team[g.player_team];
      ++starts_per_day[{g.player_team, g.date_code()}];
    }
  }
  for (const auto& [team, n] : games_of_team) EXPECT_EQ(n, 162) << team;
  EXPECT_EQ(types, (std::set<int>{1, 5, 6, 7}));
  int doubleheaders = 0;
  for (const auto& [key, n] : starts_per_day) doubleheaders += n == 2;
  EXPECT_GT(doubleheaders, 10);
  int traded = 0;
  // A player found under exactly two teams counts as traded.
  for (const auto& [player, teams] : teams_of_player) traded += teams.size() == 2;
  EXPECT_EQ(traded, 6);
}

TEST(SampleSeasonOptions, SameSeedSameFilesOtherSeedOtherGames) {
  fixture::TempDir a, b, c;
  // The first field is the seed, as the change to other.seed shows.
  const tools::SampleOptions small{7, 8, 20, 30};
  tools::write_sample_season(a.path(), small);
  tools::write_sample_season(b.path(), small);
  auto other = small;
  other.seed = 8;
  tools::write_sample_season(c.path(), other);
  // With the same seed all five files must match byte for byte. With another seed only the game
  // file is required to differ.
  for (const char* f : {"xqrteam.dat", "xqrorg.dat", "xqrpark.dat", "xqrplyr.dat", "xqrgbg.dat"}) {
    EXPECT_EQ(fixture::slurp(a / f), fixture::slurp(b / f)) << f;
  }
  EXPECT_NE(fixture::slurp(a / "xqrgbg.dat"), fixture::slurp(c / "xqrgbg.dat"));
}

TEST(SampleSeasonOptions, ScalesToTheWholeTeamTable) {
  fixture::TempDir dir;
  const auto s = tools::write_sample_season(dir.path(), {1, 61, 60, 12});
  EXPECT_EQ(s.teams, 61);
  EXPECT_EQ(s.players, 61 * 60);
  SeasonTables tables;
  const auto load = tables.load_folder(SeasonFolder(dir.path()));
  EXPECT_EQ(load.teams.size(), 61u);
  // Team numbers run from 0 to 60 in load order.
  EXPECT_EQ(load.teams.front().team_no, 0);
  EXPECT_EQ(load.teams.back().team_no, 60);
}

TEST(SampleSeasonOptions, RejectsImpossibleOptions) {
  fixture::TempDir dir;
  // Each set varies one value from an accepted shape: 62 teams, 1 team, 15 players per team, or a
  // fourth field of 201. problem() must name the fault, and writing must throw.
  for (const tools::SampleOptions& o : {tools::SampleOptions{1, 62, 40, 162}, tools::SampleOptions{1, 1, 40, 162},
                                        tools::SampleOptions{1, 30, 15, 162}, tools::SampleOptions{1, 30, 40, 201}}) {
    EXPECT_FALSE(o.problem().empty());
    EXPECT_THROW(tools::write_sample_season(dir.path(), o), std::invalid_argument);
  }
}
