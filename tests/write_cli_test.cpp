/*
 * Drives the write command in-process through cli::run, with string streams for its output. Each
 * test runs against a season folder built in a temporary folder, which is also the working folder.
 * The fixture builds one team, where only one player has a game; run collects the exit code and
 * both streams, and write_args builds the usual arguments. The checks cover messages and exit
 * codes, which files are made or left alone, identical bytes across runs, the remembered season
 * folder, scheme files, and a team run in which one player fails.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "cli/write_command.h"
#include "colours/scheme_file.h"
#include "tests/external_readers.h"
#include "tests/run_fixture.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

// Runs gamelog in a folder of its own, where it finds STAT_COLORS.TXT.
class WriteCommand : public ::testing::Test {
 protected:
  // Player 10001, with log 501, has the only game: 4 at-bats and 1 hit. Player 10002, with log
  // 502, has none.
  void SetUp() override {
    fixture::SeasonBuilder s;
    s.add_player(fixture::kNYB, 10001, 1, 501, "Doe", "John", 1);
    s.add_player(fixture::kNYB, 10002, 2, 502, "Idle", "Ian", 1);
    auto& g = s.add_game(501, fixture::kNYB, 4, 5, fixture::kBOS, true);
    g.batting[season::B_AB] = 4;
    g.batting[season::B_H] = 1;
    s.write(dir / "season");
    // The working folder is process-wide, so it is saved here and put back in TearDown before
    // later tests run.
    old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(old_cwd); }

  Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return {code, out.str(), err.str()};
  }
  std::vector<std::string> write_args(const std::string& book, std::vector<std::string> more = {}) {
    // Team 1 and the workbook. Extra options are appended after these, so a repeated option comes
    // last.
    std::vector<std::string> args = {"write", (dir / "season").string(), "--team", "1", "--workbook", book};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  fixture::TempDir dir;
  std::filesystem::path old_cwd;
};

}  // namespace

TEST_F(WriteCommand, WritesTheTeamAndSaysWhere) {
  ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);  // this test's own, whatever else runs meanwhile
  const auto r = run(write_args("team.xlsx"));
  EXPECT_EQ(r.code, 0) << r.err;
  // One player is written and one has no games.
  EXPECT_EQ(r.out, "Wrote sheet (NYB) Doe, John\n2 players: 1 written, 1 without games, 0 not written\n"
                   "Wrote 1 sheet to team.xlsx\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "team.xlsx"));
  // A folder without settings of its own: the season folder is kept in the user's state folder, no
  // scheme file is made (the default scheme is in force), nothing else lands in the working folder.
  EXPECT_FALSE(std::filesystem::exists(dir / colours::kSchemeFileName));
  EXPECT_FALSE(std::filesystem::exists(dir / "LastDir.txt"));
  // The season folder is stored as its path followed by CRLF.
  EXPECT_EQ(fixture::slurp(dir / "state" / "gamelog" / "LastDir.txt"), (dir / "season").string() + "\r\n");
}

TEST_F(WriteCommand, TheSameRunGivesTheSameBytesAndEveryEntryOneFixedTime) {
  // The times of the entries, one line each, all the same: what is left when the names are taken off.
  const auto entry_times = [&](const std::string& book) {
    std::set<std::string> times;
    std::istringstream lines(readers::python("zip_entries.py", {(dir / book).string(), "--times"}).text);
    // Each line is the entry's name, a space and its time. Only the time is kept, and the set
    // merges equal times.
    for (std::string line; std::getline(lines, line);) times.insert(line.substr(line.find(' ') + 1));
    return times;
  };
  ASSERT_EQ(run(write_args("first.xlsx")).code, 0);
  ::sleep(2);  // the zip format counts time in two-second steps
  ASSERT_EQ(run(write_args("second.xlsx")).code, 0);
  // Runs two seconds apart give identical bytes, so nothing in the file follows the clock.
  EXPECT_EQ(fixture::slurp(dir / "first.xlsx"), fixture::slurp(dir / "second.xlsx"));
  // A single element in the set means every entry has the same fixed time.
  EXPECT_EQ(entry_times("first.xlsx"), std::set<std::string>{"1980-01-01 00:00:00"});
  ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  // The codes are kept and SOURCE_DATE_EPOCH is unset before any ASSERT, so a failing check cannot
  // leave it set for later tests.
  const int code = run(write_args("dated.xlsx")).code;
  ::setenv("SOURCE_DATE_EPOCH", "not a time", 1);
  const int fallback = run(write_args("undated.xlsx")).code;
  ::unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_EQ(code, 0);
  ASSERT_EQ(fallback, 0);
  // A valid epoch sets every entry's time, and an unreadable value falls back to the fixed time.
  EXPECT_EQ(entry_times("dated.xlsx"), std::set<std::string>{"2023-11-14 22:13:20"});
  EXPECT_EQ(entry_times("undated.xlsx"), std::set<std::string>{"1980-01-01 00:00:00"});
}

TEST_F(WriteCommand, RemembersTheSeasonFolderInTheExistingLastDirFile) {
  // The upper-case file already in the working folder is the one rewritten; no second file is
  // made.
  fixture::write_bytes(dir / "LASTDIR.TXT", "C:\\old\\season\r\n");
  // The folder is remembered even when the run writes no sheet.
  EXPECT_EQ(run(write_args("idle.xlsx", {"--player", "10002"})).code, 0);  // also when the player has no games
  std::ifstream last(dir / "LASTDIR.TXT", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(last)), {}), (dir / "season").string() + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "LastDir.txt"));
}

TEST_F(WriteCommand, PlayerWithoutStatsLeavesTheWorkbookAlone) {
  const auto r = run(write_args("idle.xlsx", {"--player", "10002"}));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "This player has no stats\n");
  // When no sheet is written, no workbook file is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "idle.xlsx"));
}

TEST_F(WriteCommand, FailuresAndUsageErrors) {
  fixture::write_bytes(dir / "text.xlsx", "not a workbook");
  // Exit code 1 marks a failure during the run and 2 a usage error. 10099 lies within 0 to 36000,
  // so it gets through parsing and fails on the roster; 999999 is outside and is a usage error.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"write", (dir / "nowhere").string(), "--team", "1", "--workbook", "b.xlsx"}, 1, "is not a season folder"},
      {write_args("b.xlsx", {"--team", "9"}), 1, "no team number 9"},
      {write_args("b.xlsx", {"--player", "10099"}), 1, "no player #10099 on the roster of team 1"},
      {write_args("text.xlsx"), 1, "text.xlsx: is not an .xlsx workbook"},
      {write_args("b.xlsx", {"--scheme", "Nope"}), 1, "no colour scheme named 'Nope'"},
      {{"write", (dir / "season").string(), "--team", "1"}, 2, "write needs --workbook"},
      {write_args("b.xlsx", {"--team", "x"}), 2, "--team needs a number from 0 to 36000, not 'x'"},
      {write_args("b.xlsx", {"--player", "999999"}), 2, "--player needs a number from 0 to 36000, not '999999'"},
      {write_args("b.xlsx", {"--colour", "red"}), 2, "unknown option --colour"},
      {write_args("b.xlsx", {"--player", "10001", "--player", "10002"}), 2, "--player may be given once"},
      {{"write", (dir / "season").string(), "--all-teams", "--workbook-dir", (dir / "text.xlsx").string()}, 1,
       "text.xlsx: cannot be made a folder for the workbooks (Not a directory)"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // No failing case created the workbook.
  EXPECT_FALSE(std::filesystem::exists(dir / "b.xlsx"));
}

TEST_F(WriteCommand, SchemeByNameAndUnreadableLinesReported) {
  const std::string schemes = colours::default_scheme_line() +
                              "\r\n\"Red\",255,255,255,255,255,0,0,0,0,0,\"Arial\",#FALSE#,#FALSE#,10\r\n"
                              "broken line\r\n";
  fixture::write_bytes(dir / colours::kSchemeFileName, schemes);
  const auto r = run(write_args("red.xlsx", {"--scheme", "Red"}));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("STAT_COLORS.TXT line 3 skipped"), std::string::npos) << r.err;
  std::ifstream in(dir / colours::kSchemeFileName, std::ios::binary);
  // The scheme file is read and left byte for byte as it was.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), schemes);
  const auto d = readers::openpyxl_dump(dir / "red.xlsx");
  EXPECT_EQ(d.style("(NYB) Doe, John", "A3", "fill"), "FFFF0000");
  EXPECT_EQ(d.style("(NYB) Doe, John", "A3", "font"), "Arial/10.0/1/0/FF000000");
  EXPECT_EQ(d.style("(NYB) Doe, John", "A1", "font"), "Arial/21.0/1/0/FF000000");
}

// A team whose second player's counts cannot make his sheet: the others are
// saved and announced, he is reported, and the exit code tells scripts so.
TEST(WriteCommandLeftOut, TeamRunWithAFailedPlayerSavesTheRestAndExitsThree) {
  fixture::TempDir dir;
  fixture::SeasonBuilder s;
  s.add_player(fixture::kNYB, 10001, 1, 501, "Doe", "John", 1);
  s.add_player(fixture::kNYB, 10002, 2, 502, "Bad", "Bob", 3);
  s.add_player(fixture::kNYB, 10003, 3, 503, "Late", "Lou", 1);
  for (int log_no : {501, 502, 503}) {
    auto& g = s.add_game(log_no, fixture::kNYB, 4, 5, fixture::kBOS, true);
    // Log 502 has a hit without an at-bat, which makes the hitting sheet fail, and a pitching
    // game, so a pitching sheet is made first.
    g.batting[season::B_AB] = log_no == 502 ? 0 : 4;
    g.batting[season::B_H] = 1;  // Bob: a hit without an at-bat
    g.pitching[season::P_G] = log_no == 502;
  }
  s.write(dir / "season");
  const auto old_cwd = std::filesystem::current_path();
  // The working folder changes so the relative "season" and "t.xlsx" resolve inside the temporary
  // folder.
  std::filesystem::current_path(dir.path());
  std::ostringstream out, err;
  const int code = cli::run({"write", "season", "--team", "1", "--workbook", "t.xlsx"}, out, err);
  std::ostringstream one_out, one_err;
  // Only the failing player, against the workbook the first run saved.
  const int one = cli::run({"write", "season", "--team", "1", "--player", "10002", "--workbook", "t.xlsx"}, one_out,
                           one_err);
  // The working folder is put back before any check.
  std::filesystem::current_path(old_cwd);
  // kPlayersLeftOut tells scripts that the workbook was saved without some players.
  EXPECT_EQ(code, cli::kPlayersLeftOut) << err.str();
  // His pitching sheet was finished before his hitting sheet failed; it stays.
  EXPECT_EQ(out.str(), "Wrote sheet (NYB) Doe, John\nWrote sheet (NYB) Bad, Bob(P)\nWrote sheet (NYB) Late, Lou\n"
                       "3 players: 2 written, 0 without games, 1 not written\nWrote 3 sheets to t.xlsx\n");
  EXPECT_NE(err.str().find("Bad, Bob (#10002): hitting sheet not written"), std::string::npos) << err.str();
  const auto d = readers::openpyxl_dump(dir / "t.xlsx");
  // The failed player's pitching sheet stays, between the two that were written.
  EXPECT_EQ(d.fact("sheets (NYB)"), "Doe, John|(NYB) Bad, Bob(P)|(NYB) Late, Lou");
  // Alone, his run saves nothing: the workbook keeps what it held.
  EXPECT_EQ(one, 1);
  // With no sheet written, the run exits 1 and does not save.
  EXPECT_EQ(one_out.str(), "No sheets written; t.xlsx is unchanged\n");
}
