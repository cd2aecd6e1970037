// Several teams in one run: the same sheets as team-by-team runs, one
// workbook or one per team, named by abbreviation.
#include <gtest/gtest.h>

#include <algorithm>

#include "season/season_folder.h"
#include "sheet/league.h"
#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/temp_dir.h"

namespace {

class League : public fixture::ProgramsInAFolder {
 protected:
  void SetUp() override { make_sample_season("--teams 4 --players-per-team 16 --games 6"); }
  readers::Output gamelog(const std::string& args) { return sh(fixture::program("gamelog") + " write season " + args); }
};

}  // namespace

TEST_F(League, AllTeamsInOneWorkbookAreTheTeamRunsOneAfterAnother) {
  for (int team = 1; team <= 4; ++team) {
    const auto r = gamelog("--team " + std::to_string(team) + " --workbook by_team.xlsx");
    ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  }
  const auto r = gamelog("--all-teams --workbook league.xlsx");
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_NE(r.text.find(" sheets to league.xlsx\n"), std::string::npos) << r.text;
  const auto by_team = readers::openpyxl_dump(dir / "by_team.xlsx");
  const auto league = readers::openpyxl_dump(dir / "league.xlsx");
  EXPECT_FALSE(league.facts.count("error")) << league.text;
  EXPECT_EQ(league.text, by_team.text);
  EXPECT_EQ(readers::python("check_package.py", {(dir / "league.xlsx").string()}).text, "ok\n");
}

TEST_F(League, ChosenTeamsInTheirOrderAndOneWorkbookPerTeam) {
  auto sheets = [&](const char* book) {
    const auto d = readers::openpyxl_dump(dir / book);
    return d.text.substr(0, d.text.find('\n'));  // "sheets A|B|..."
  };
  ASSERT_EQ(WEXITSTATUS(gamelog("--team 3 --workbook three.xlsx").status), 0);
  ASSERT_EQ(WEXITSTATUS(gamelog("--team 1 --workbook one.xlsx").status), 0);
  auto r = gamelog("--team 3 --team 1 --team 3 --workbook two.xlsx");  // a team given twice runs once
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_EQ(sheets("two.xlsx"), sheets("three.xlsx") + "|" + sheets("one.xlsx").substr(7));
  EXPECT_NE(r.text.find("32 players: 32 written"), std::string::npos) << r.text;  // 16 a team
  EXPECT_EQ(r.text.find("48 players"), std::string::npos) << r.text;
  r = gamelog("--all-teams --workbook-dir books");
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  const auto teams = sh(fixture::program("gamelog") + " teams season").text;
  int books = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "books")) {
    ++books;
    EXPECT_EQ(e.path().extension(), ".xlsx");
    EXPECT_EQ(readers::python("check_package.py", {e.path().string()}).text, "ok\n") << e.path();
  }
  EXPECT_EQ(books, 4) << teams;
  EXPECT_NE(r.text.find("books/"), std::string::npos) << r.text;
}

// Into a folder, a team whose workbook cannot be written is reported and left
// as it was; the other teams' workbooks are written all the same.
TEST_F(League, AWorkbookThatCannotBeWrittenLeavesTheOthersToGoOn) {
  ASSERT_EQ(WEXITSTATUS(gamelog("--all-teams --workbook-dir books").status), 0);
  std::vector<std::filesystem::path> books;
  for (const auto& e : std::filesystem::directory_iterator(dir / "books")) books.push_back(e.path());
  ASSERT_EQ(books.size(), 4u);
  std::sort(books.begin(), books.end());
  fixture::write_bytes(books[1], "not a workbook");
  const auto r = gamelog("--all-teams --workbook-dir books");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find(books[1].filename().string() + ": is not an .xlsx workbook"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("64 players: 48 written, 0 without games, 16 not written"), std::string::npos) << r.text;
  EXPECT_EQ(fixture::slurp(books[1]), "not a workbook");
  for (size_t i : {0, 2, 3}) {
    EXPECT_NE(r.text.find("to books/" + books[i].filename().string()), std::string::npos) << r.text;
    EXPECT_EQ(readers::python("check_package.py", {books[i].string()}).text, "ok\n") << books[i];
  }
}

TEST_F(League, UsageErrors) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--workbook x.xlsx", "write needs --team N or --all-teams"},
      {"--all-teams --team 1 --workbook x.xlsx", "--team and --all-teams do not go together"},
      {"--team 1 --team 2 --player 10001 --workbook x.xlsx", "--player goes with exactly one --team"},
      {"--all-teams", "write needs --workbook BOOK.xlsx or --workbook-dir DIR"},
      {"--all-teams --workbook x.xlsx --workbook-dir d", "write needs --workbook BOOK.xlsx or --workbook-dir DIR"},
  };
  for (const auto& c : cases) {
    const auto r = gamelog(c.args);
    EXPECT_EQ(WEXITSTATUS(r.status), 2) << c.args << ": " << r.text;
    EXPECT_NE(r.text.find(c.message), std::string::npos) << r.text;
  }
  const auto r = gamelog("--team 1 --team 77 --workbook x.xlsx");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find("no team number 77"), std::string::npos) << r.text;
  EXPECT_FALSE(std::filesystem::exists(dir / "x.xlsx"));
}

// Names beyond ASCII: a season folder and a workbook named in several
// scripts, and a team whose abbreviation (Windows-1252 in the team file)
// holds an é and a €, which names its sheets and its workbook in a folder.
TEST_F(League, NamesBeyondAsciiInFoldersWorkbooksAndTeams) {
  const auto team_file = dir / "season" / "xqrteam.dat";
  std::string bytes = fixture::slurp(team_file);
  const size_t length = season::record_length(season::SeasonFile::Team);
  bool patched = false;
  for (size_t at = 0; at + length <= bytes.size(); at += length) {
    const int team_no = static_cast<unsigned char>(bytes[at + 2]) | static_cast<unsigned char>(bytes[at + 3]) << 8;
    if (team_no != 1) continue;
    bytes.replace(at + 91, 3, "A\xE9\x80");  // "Aé€"
    patched = true;
  }
  ASSERT_TRUE(patched);
  fixture::write_bytes(team_file, bytes);
  const auto season_dir = dir / "Saison \xC3\xA9 \xC5\x82 \xE2\x82\xAC \xE6\x9D\xB1\xE4\xBA\xAC";  // é ł € 東京
  std::filesystem::rename(dir / "season", season_dir);
  const auto state = dir / "state";  // the test's own folder for LastDir.txt
  const std::string program = "env XDG_STATE_HOME=" + readers::shell_quote(state) + " " + fixture::program("gamelog") +
                              " write " + readers::shell_quote(season_dir);
  const std::string book = "B\xC3\xB6\xC3\xB6k \xE2\x82\xAC \xE6\x9D\xB1.xlsx";  // Böök € 東.xlsx
  auto r = sh(program + " --team 1 --workbook " + readers::shell_quote(dir / book));
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  const auto d = readers::openpyxl_dump(dir / book);
  EXPECT_FALSE(d.facts.count("error")) << d.text;
  EXPECT_EQ(d.text.rfind("sheets (A\xC3\xA9\xE2\x82\xAC) ", 0), 0u) << d.text;  // "(Aé€) ..."
  EXPECT_NE(fixture::slurp(state / "gamelog" / "LastDir.txt").find(season_dir.filename().string()), std::string::npos);
  const auto folder = dir / "Mapp\xC3\xA9 \xE6\x9D\xB1";  // Mappé 東
  r = sh(program + " --all-teams --workbook-dir " + readers::shell_quote(folder));
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  const auto team_book = folder / "A\xC3\xA9\xE2\x82\xAC.xlsx";  // Aé€.xlsx
  ASSERT_TRUE(std::filesystem::exists(team_book)) << r.text;
  EXPECT_EQ(readers::python("check_package.py", {team_book.string()}).text, "ok\n");
  EXPECT_EQ(readers::openpyxl_dump(team_book).text, d.text);  // the same sheets as the run of team 1 alone
}

TEST(TeamWorkbookNames, AbbreviationsMadeFitForFileNames) {
  const std::vector<std::pair<int, std::string>> teams = {
      {1, "ALD"}, {2, "A/B"}, {3, ""}, {4, "ald"}, {5, ".."}, {6, "BOS"}, {7, "Q\x01?"},
      // told apart by number, two "A"s would take the name of the team called "A-8"
      {8, "A"}, {9, "A-8"}, {10, "a"},
      // Windows' device names and names it would cut short
      {11, "CON"}, {12, "nul"}, {13, "Com1"}, {14, "LPT9 "}, {15, "P."}, {16, "COM"}, {17, "LPT0"}};
  EXPECT_EQ(sheet::team_workbook_names(teams),
            (std::vector<std::string>{"ALD-1.xlsx", "A_B.xlsx", "Team3.xlsx", "ald-4.xlsx", "Team5.xlsx", "BOS.xlsx",
                                      "Q__.xlsx", "A-8.xlsx", "A-8-9.xlsx", "a-10.xlsx", "CON_.xlsx", "nul_.xlsx",
                                      "Com1_.xlsx", "LPT9 _.xlsx", "P._.xlsx", "COM.xlsx", "LPT0.xlsx"}));
}

// One player's workbook, charts and all, part by part as readable XML: a
// change shows as a diff of the parts it touches. A change that is meant is
// taken with tests/golden_parts.py BOOK tests/golden/player-10001 --update.
TEST(Golden, OnePlayersWorkbookIsWrittenAsMeant) {
  fixture::TempDir dir;
  const auto run = [&](const std::string& command) { return readers::run_in(dir.path(), command); };
  ASSERT_EQ(run(fixture::program("gamelog-sample") + " small --teams 2 --players-per-team 16 --games 6").status, 0);
  ASSERT_EQ(run(fixture::program("gamelog") + " write small --team 1 --player 10001 --charts --workbook p.xlsx").status, 0);
  const auto reference = std::filesystem::path(GAMELOG_SOURCE_DIR) / "tests" / "golden" / "player-10001";
  EXPECT_EQ(readers::python("golden_parts.py", {(dir / "p.xlsx").string(), reference.string()}).text, "ok\n");
}

// The sample season's team 1, part by part, as the workbook is meant to be
// written (the digests of the uncompressed parts): the fast paths change how
// it is computed and compressed, never what it holds. A change of the digests
// must be one that is meant, as when the sheets gained their page setup.
TEST(Golden, SampleTeamOneWorkbookIsWrittenAsMeant) {
  fixture::TempDir dir;
  const auto run = [&](const std::string& command) { return readers::run_in(dir.path(), command); };
  ASSERT_EQ(run(fixture::program("gamelog-sample") + " season").status, 0);
  ASSERT_EQ(run(fixture::program("gamelog") + " write season --team 1 --workbook team1.xlsx").status, 0);
  EXPECT_EQ(readers::python("zip_entries.py", {(dir / "team1.xlsx").string()}).text,
            fixture::slurp(std::filesystem::path(GAMELOG_SOURCE_DIR) / "tests" / "golden" / "sample-team-1.parts"));
}
