/*
 * Checks how the season's game-record file is decoded, indexed by player and team, and read back
 * through PlayerGames the way a sheet reads it. Each test encodes GameRecords with the test tools
 * into xqrgbg.dat in a temporary folder, in the order given, and builds a GameIndex from that
 * folder. It then checks what the index holds (record numbers, bad-date and trailing-byte counts)
 * and what PlayerGames answers (the record of game 1 or 2 on a date, the post-season start and
 * types, the game counts). The last test checks many random files against a plain recomputation
 * over every record.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "season/game_index.h"
#include "season/game_record.h"
#include "season/record_reader.h"
#include "tests/season_fixture.h"

using namespace season;
using fixture::game;

namespace {

// game() takes the player, the player's team, month, day, the game's two teams and an optional
// game type; the sixth argument is the visiting team, as HoldsTheCountsOfOnlyTheTeamsAsked checks.
constexpr int kPlayer = 501, kTeam = 3, kOther = 4;

// The temporary folder lives as long as the index built from it, so a test can read the index
// while the file still exists.
struct Built {
  fixture::TempDir dir;
  GameIndex index;
};

// Records are written in the order given, so record number n (counted from 1) is games[n - 1];
// every expected record number below relies on this.
std::unique_ptr<Built> build(const std::vector<GameRecord>& games) {
  auto b = std::make_unique<Built>();
  fixture::write_file(b->dir / "xqrgbg.dat", games, tools::encode_game);
  b->index = GameIndex::build(SeasonFolder(b->dir.path()));
  return b;
}

// PlayerGames counts a record with pitching[P_G] set as a pitched game.
GameRecord pitched(GameRecord g) {
  g.pitching[P_G] = 1;
  return g;
}

}  // namespace

TEST(GameRecord, DecodesEveryCountAtItsOffset) {
  GameRecord g = game(kPlayer, kTeam, 7, 4, kTeam, kOther, 6);
  for (int i = 0; i < kBattingStats; ++i) g.batting[i] = 10 + i;
  for (int i = 0; i < kPitchingStats; ++i) g.pitching[i] = 40 + i;
  // A negative count must come back negative, which shows the two-byte fields are read as signed.
  g.pitching[P_OUTS] = -300;  // the int16 fields are signed
  const auto rec = tools::encode_game(g);
  ASSERT_EQ(rec.size(), 292u);
  EXPECT_EQ(read_i16(rec, 34), 10);  // AB
  // batting[i] is 10 + i, so 16 is batting[6]; it sits at byte 38, the third two-byte field after
  // AB at 34.
  EXPECT_EQ(read_i16(rec, 38), 16);  // RBI, sixth in sheet order, third in the file
  // The pitching counts checked here are single bytes: W is pitching[0] (40) at byte 119 and G is
  // pitching[2] (42) at byte 134.
  EXPECT_EQ(rec[119], 40);           // W
  EXPECT_EQ(rec[134], 42);           // G
  EXPECT_EQ(read_i16(rec, 94), -300);
  const auto back = decode_game(rec);
  EXPECT_EQ(back.batting, g.batting);
  EXPECT_EQ(back.pitching, g.pitching);
  // The date code is month * 100 + day, so July 4 gives 704.
  EXPECT_EQ(back.date_code(), 704);
  EXPECT_EQ(back.game_type, 6);
}

// Three records on May 2 and one on April 30: game 1 of 502 is record 1, and game 2 is record 3,
// because the third record replaced record 2. April 30 has no game 2, which reads as 0. all_games
// still counts all four records.
TEST(PlayerGames, DoubleheaderKeepsFileOrderAndAThirdRecordReplacesGameTwo) {
  const auto b = build({game(kPlayer, kTeam, 5, 2, kTeam, kOther), game(kPlayer, kTeam, 5, 2, kTeam, kOther),
                        game(kPlayer, kTeam, 5, 2, kTeam, kOther), game(kPlayer, kTeam, 4, 30, kTeam, kOther)});
  const PlayerGames games(b->index.games(kPlayer, kTeam));
  EXPECT_EQ(games.record(502, 1), 1u);
  EXPECT_EQ(games.record(502, 2), 3u);
  EXPECT_EQ(games.record(430, 1), 4u);
  EXPECT_EQ(games.record(430, 2), 0u);
  EXPECT_EQ(games.all_games(), 4);
  EXPECT_EQ(games.replaced(), 1);  // record 2, reported by the run
  EXPECT_FALSE(games.postseason());
  // With no post-season record, post_start gives 1232, one past the date code of December 31.
  EXPECT_EQ(games.post_start(), 1232);
}

// Types 5 to 7 are post-season and type 1 is not. In file order the first post-season record is
// October 5 (type 6), so the post-season starts there even though October 1 comes earlier in the
// calendar.
TEST(PlayerGames, PostseasonStartsAtTheFirstPostseasonRecordInFileOrder) {
  const auto b = build({game(kPlayer, kTeam, 10, 5, kTeam, kOther, 6), game(kPlayer, kTeam, 10, 1, kTeam, kOther, 5),
                        game(kPlayer, kTeam, 9, 30, kTeam, kOther, 1), game(kPlayer, kTeam, 10, 20, kTeam, kOther, 7)});
  const PlayerGames games(b->index.games(kPlayer, kTeam));
  EXPECT_TRUE(games.postseason());
  EXPECT_EQ(games.post_start(), 1005);
  EXPECT_EQ(games.post_type(1001), 5);
  EXPECT_EQ(games.post_type(1005), 6);
  EXPECT_EQ(games.post_type(1020), 7);
  EXPECT_EQ(games.post_type(930), 0);
}

TEST(PlayerGames, CountsPitchedGamesApart) {
  const auto b = build({pitched(game(kPlayer, kTeam, 4, 1, kTeam, kOther)), game(kPlayer, kTeam, 4, 2, kTeam, kOther)});
  const PlayerGames games(b->index.games(kPlayer, kTeam));
  EXPECT_EQ(games.pitch_games(), 1);
  EXPECT_EQ(games.all_games(), 2);
  EXPECT_TRUE(games.has_stats());
}

// The first record belongs to kOther, the second to another player and the third to kTeam, so
// kTeam's only record is number 3. An unknown team or player yields nothing.
TEST(GameIndex, SeparatesPlayersAndTeams) {
  // A traded player: only the records of the team asked for belong to it.
  const auto b = build({game(kPlayer, kOther, 4, 1, kOther, kTeam), game(kPlayer + 1, kTeam, 4, 1, kOther, kTeam),
                        game(kPlayer, kTeam, 8, 1, kTeam, kOther)});
  ASSERT_EQ(b->index.games(kPlayer, kTeam).size(), 1u);
  EXPECT_EQ(b->index.games(kPlayer, kTeam)[0].record, 3u);
  EXPECT_EQ(b->index.games(kPlayer, kOther).size(), 1u);
  EXPECT_TRUE(b->index.games(kPlayer, 60).empty());
  EXPECT_FALSE(PlayerGames(b->index.games(999, kTeam)).has_stats());
}

// Records with entry number 0 or below are dropped without being counted as bad dates. The date
// check uses no year, so February 29 always passes. Seven of the eleven records are counted as
// impossible dates and two are kept.
TEST(GameIndex, SkipsEmptyRecordsAndCountsImpossibleDates) {
  auto no_entry = game(kPlayer, kTeam, 4, 1, kTeam, kOther);
  no_entry.entry_no = 0;
  auto negative_entry = no_entry;
  negative_entry.entry_no = -4;
  // Month 0, day 0, month 13, Dec 32, Feb 30, Apr 31 and Jun 31 are no dates; Feb 29 and Dec 31 are.
  const auto b = build({no_entry, negative_entry, game(kPlayer, kTeam, 0, 5, kTeam, kOther),
                        game(kPlayer, kTeam, 4, 0, kTeam, kOther), game(kPlayer, kTeam, 13, 1, kTeam, kOther),
                        game(kPlayer, kTeam, 12, 32, kTeam, kOther), game(kPlayer, kTeam, 2, 30, kTeam, kOther),
                        game(kPlayer, kTeam, 4, 31, kTeam, kOther), game(kPlayer, kTeam, 6, 31, kTeam, kOther),
                        game(kPlayer, kTeam, 2, 29, kTeam, kOther), game(kPlayer, kTeam, 12, 31, kTeam, kOther)});
  EXPECT_EQ(b->index.bad_dates(), 7u);
  ASSERT_EQ(b->index.games(kPlayer, kTeam).size(), 2u);
  EXPECT_EQ(b->index.games(kPlayer, kTeam)[0].game.date_code(), 229);
  EXPECT_EQ(b->index.games(kPlayer, kTeam)[1].game.date_code(), 1231);
}

TEST(GameIndex, MissingOrTruncatedFile) {
  fixture::TempDir dir;
  // A missing file yields an empty index, and building does not create the file.
  EXPECT_EQ(GameIndex::build(SeasonFolder(dir.path())).record_count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "xqrgbg.dat"));
  auto bytes = tools::encode_game(game(kPlayer, kTeam, 4, 1, kTeam, kOther));
  const auto copy = bytes;
  // 292 + 200 = 492 bytes, which holds one whole record and leaves 200 bytes that are counted as
  // trailing rather than read as a second record.
  bytes.insert(bytes.end(), copy.begin(), copy.begin() + 200);  // would round up to two records
  tools::write_records(dir / "xqrgbg.dat", {bytes});
  const auto index = GameIndex::build(SeasonFolder(dir.path()));
  EXPECT_EQ(index.record_count(), 1u);
  EXPECT_EQ(index.trailing_bytes(), 200u);
  EXPECT_EQ(index.games(kPlayer, kTeam).size(), 1u);
}

TEST(GameIndex, HoldsTheCountsOfOnlyTheTeamsAsked) {
  auto other = game(kPlayer, kOther, 4, 1, kOther, kTeam);
  auto mine = pitched(game(kPlayer, kTeam, 8, 1, kTeam, kOther));
  // 3 * i - 7 makes the first counts negative, which tests the signed round trip of the held copy.
  for (int i = 0; i < kBattingStats; ++i) mine.batting[i] = 3 * i - 7;
  mine.pitching[P_OUTS] = -300;
  mine.pitching[P_W] = 255;  // the largest one-byte count
  const auto bad_date_of_other = game(kPlayer, kOther, 2, 30, kOther, kTeam);
  fixture::TempDir dir;
  fixture::write_file(dir / "xqrgbg.dat", std::vector<GameRecord>{other, mine, bad_date_of_other}, tools::encode_game);
  // Given a list of teams, the build keeps only those teams' records. The other team's impossible
  // date therefore goes uncounted here, while a full build of the same file counts it.
  const auto index = GameIndex::build(SeasonFolder(dir.path()), std::vector<int>{kTeam});
  EXPECT_TRUE(index.games(kPlayer, kOther).empty());
  EXPECT_EQ(index.bad_dates(), 0u);  // the other team's record is not read
  ASSERT_EQ(index.games(kPlayer, kTeam).size(), 1u);
  const GameRecord held(index.games(kPlayer, kTeam)[0].game);
  EXPECT_EQ(held.batting, mine.batting);
  EXPECT_EQ(held.pitching, mine.pitching);
  EXPECT_EQ(held.visit_team, kOther);
  const PlayerGames games(index.games(kPlayer, kTeam));
  // mine is the second record written, so it is record 2. game() returns a pointer to the held
  // entry, or nullptr when the date has no such game.
  EXPECT_EQ(games.record(801, 1), 2u);
  EXPECT_EQ(games.game(801, 1)->game.pitching[P_OUTS], -300);
  EXPECT_EQ(games.game(801, 2), nullptr);
  EXPECT_EQ(GameIndex::build(SeasonFolder(dir.path())).bad_dates(), 1u);
}

namespace {

// What a sheet reads of a player's records, computed the plain way from every
// record in file order: the first record of a date is game 1, the last game 2
// when there are two or more; the post-season starts at the first post-season
// record and a date's type is its last post-season record's.
struct Expected {
  // A zero record number marks an empty slot, matching what PlayerGames::record returns.
  std::map<int, std::pair<uint32_t, uint32_t>> slots;  // date: record numbers of games 1 and 2
  std::map<int, int> post_types;
  int post_start = PlayerGames::kNoPostseason, all = 0, pitched = 0, replaced = 0;
};

// Each record overwrites the date's post-season type and game-2 slot, so the last one wins. Each
// record past the second on a date counts as replaced. For example, three records on one date give
// slots {1, 3} and replaced 1.
Expected plainly(const std::vector<GameRecord>& records) {
  Expected e;
  std::map<int, int> seen;
  for (uint32_t n = 1; n <= records.size(); ++n) {
    const GameRecord& g = records[n - 1];
    const int date = g.date_code();
    ++e.all;
    if (g.pitched()) ++e.pitched;
    if (g.postseason()) {
      if (e.post_start == PlayerGames::kNoPostseason) e.post_start = date;
      e.post_types[date] = g.game_type;
    }
    const int count = ++seen[date];
    if (count == 1) e.slots[date] = {n, 0};
    if (count >= 2) e.slots[date].second = n;
    if (count >= 3) ++e.replaced;
  }
  return e;
}

}  // namespace

// Records of a few dates, repeated many times over in every order, with
// post-season and pitched records among them: the index holds at most two a
// date, and what the sheet reads is what all the records say.
TEST(GameIndex, RepeatedRecordsTakeNoMoreRoomAndChangeNothingASheetReads) {
  // A fixed seed makes each trial's records the same on every run, so a failing trial number can
  // be repeated.
  std::mt19937 random(2026);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<GameRecord> records;
    const int count = 1 + static_cast<int>(random() % 120);
    for (int i = 0; i < count; ++i) {
      // Months 9 and 10 and days 1 to 4 give only eight dates, so a file of up to 120 records
      // repeats dates many times.
      const int month = 9 + static_cast<int>(random() % 2), day = 1 + static_cast<int>(random() % 4);
      // About one record in three is a post-season game of type 5, 6 or 7; the rest are type 1.
      GameRecord g = game(kPlayer, kTeam, month, day, kTeam, kOther, random() % 3 == 0 ? 5 + static_cast<int>(random() % 3) : 1);
      if (random() % 2) g = pitched(g);
      // Record n then has batting[0] == n - 1, which lets the check below tell which record was
      // kept as game 2.
      g.batting[0] = i;  // each record its own
      records.push_back(g);
    }
    const auto b = build(records);
    const auto kept = b->index.games(kPlayer, kTeam);
    std::set<int> dates;
    for (const auto& g : records) dates.insert(g.date_code());
    // The index keeps at most two records for each date, however many the file holds.
    EXPECT_LE(kept.size(), 2 * dates.size()) << "trial " << trial;
    const PlayerGames games(kept);
    const Expected e = plainly(records);
    EXPECT_EQ(games.all_games(), e.all) << "trial " << trial;
    EXPECT_EQ(games.pitch_games(), e.pitched) << "trial " << trial;
    EXPECT_EQ(games.replaced(), e.replaced) << "trial " << trial;
    EXPECT_EQ(games.post_start(), e.post_start) << "trial " << trial;
    // Every date code in the range is checked, including dates that have no records and must read
    // as 0.
    for (int date = PlayerGames::kFirstDate; date <= PlayerGames::kLastDate; ++date) {
      const auto slot = e.slots.count(date) ? e.slots.at(date) : std::pair<uint32_t, uint32_t>{0, 0};
      EXPECT_EQ(games.record(date, 1), slot.first) << "trial " << trial << ", date " << date;
      EXPECT_EQ(games.record(date, 2), slot.second) << "trial " << trial << ", date " << date;
      if (slot.second) {
        EXPECT_EQ(games.game(date, 2)->game.batting[0], static_cast<int>(slot.second - 1));
      }
      EXPECT_EQ(games.post_type(date), e.post_types.count(date) ? e.post_types.at(date) : 0) << "trial " << trial;
    }
  }
}
