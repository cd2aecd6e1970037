// A team run over a small season built in code, read back with openpyxl.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "season/game_record.h"
#include "run/sheet_frame.h"
#include "sheet/process.h"
#include "stats/rates.h"
#include "stats/sheet_kind.h"
#include "tests/external_readers.h"
#include "tests/run_fixture.h"

using namespace season;
using fixture::kBOS;
using fixture::kCHI;
using fixture::kDET;
using fixture::kNYB;

namespace {

const std::string kPaul = "(NYB) Pitcher, Paul", kHank = "(NYB) Hitter, Hank", kTomP = "(NYB) Twoway, Tom(P)",
                  kTomH = "(NYB) Twoway, Tom(H)", kNed = "(NYB) Nopitch, Ned", kCarl = "(NYB) Corrupt, Carl",
                  kEd = "(NYB) Early, Ed";

// Paul's 30 regular-season games, five a month from April to September.
GameRecord& paul_game(fixture::SeasonBuilder& s, int i) {
  auto& g = s.add_game(501, kNYB, 4 + i / 5, 1 + (i % 5) * 5, kDET - i % 3, i % 2 == 0);
  auto& p = g.pitching;
  p[P_G] = 1;
  p[P_GS] = 1;
  p[P_W] = i % 3 == 0;
  p[P_L] = i % 3 == 1;
  p[P_BFP] = 20 + i;
  p[P_AB] = 18 + i % 4;
  p[P_OUTS] = i == 0 ? 0 : i == 1 ? 20 : 15 + i % 9;
  p[P_H] = i % 7;
  p[P_R] = i % 4;
  p[P_ER] = i == 0 ? 2 : std::min(i % 3, i % 4);
  p[P_BB] = i % 3;
  p[P_SO] = 3 + i % 5;
  p[P_HR] = i % 2;
  return g;
}

void bat(GameRecord& g, int ab, int h, int bb = 0, int doubles = 0) {
  g.batting[B_AB] = ab;
  g.batting[B_H] = h;
  g.batting[B_BB] = bb;
  g.batting[B_2B] = doubles;
}

void pitch(GameRecord& g, int outs, int er) {
  g.pitching[P_G] = 1;
  g.pitching[P_OUTS] = outs;
  g.pitching[P_ER] = er;
  g.pitching[P_R] = er;
}

fixture::SeasonBuilder build_season() {
  fixture::SeasonBuilder s;
  s.add_player(kNYB, 10001, 1, 501, "Pitcher", "Paul", 2);
  s.add_player(kNYB, 10002, 2, 502, "Hitter", "Hank", 1);
  s.add_player(kNYB, 10003, 3, 503, "Twoway", "Tom", 3, 3);
  s.add_player(kNYB, 10004, 4, 504, "Nopitch", "Ned", 2);
  s.add_player(kNYB, 10005, 5, 505, "Nogames", "Nick", 1);
  s.add_player(kNYB, 10006, 6, 506, "Corrupt", "Carl", 1);
  s.add_player(kNYB, 10007, 7, 507, "Early", "Ed", 1);
  for (int n = 8; n <= 10; ++n) s.add_player(kNYB, 10000 + n, n, 500 + n, "Filler", "F" + std::to_string(n), 1);
  s.add_player(kCHI, 10020, 20, 520, "Chicago", "Carl", 1);
  s.add_player(kCHI, 10021, 21, 521, "Second", "Sid", 1, 1, true);
  for (auto& t : s.teams) {
    if (t.team_no == kCHI) t.second_roster[1] = 20;  // Carl again, by his second number
  }

  // Ed's first post-season record comes before his last regular-season ones.
  bat(s.add_game(507, kNYB, 9, 28, kBOS, true, 5), 4, 1);
  for (int i = 0; i < 30; ++i) paul_game(s, i);
  s.add_game(501, kNYB, 4, 3, kBOS, true);  // on the roster that day, did not pitch
  for (auto [day, type] : {std::pair{2, 5}, {3, 5}, {8, 6}, {9, 6}}) pitch(s.add_game(501, kNYB, 10, day, kBOS, day % 2 == 0, type), 18, 1);

  bat(s.add_game(502, kBOS, 4, 2, kNYB, true), 5, 5);  // before his trade, for Boston
  bat(s.add_game(502, kNYB, 4, 10, kCHI, true), 3, 1);
  bat(s.add_game(502, kNYB, 5, 2, kDET, false), 4, 2, 0, 1);  // doubleheader, game 1
  bat(s.add_game(502, kNYB, 5, 2, kDET, false), 0, 0, 1);     // game 2: a walk only
  bat(s.add_game(502, kNYB, 6, 10, kBOS, true), 1, 0);        // three records on one date
  bat(s.add_game(502, kNYB, 6, 10, kBOS, true), 2, 0);
  bat(s.add_game(502, kNYB, 6, 10, kBOS, true), 3, 0);
  bat(s.add_game(502, kNYB, 10, 2, kCHI, true, 5), 4, 1);
  bat(s.add_game(502, kNYB, 10, 8, kCHI, false, 6), 4, 2);
  bat(s.add_game(502, kNYB, 10, 20, kDET, true, 7), 4, 3);

  for (int day : {5, 10, 20}) {
    auto& g = s.add_game(503, kNYB, 4, day, kBOS, true);
    pitch(g, 18, 2);
    bat(g, 2, 1);
  }
  for (int day : {6, 15}) bat(s.add_game(503, kNYB, 4, day, kCHI, false), 4, 1);
  pitch(s.add_game(503, kNYB, 10, 2, kBOS, true, 5), 9, 0);
  bat(s.add_game(503, kNYB, 10, 3, kBOS, true, 5), 3, 2);

  bat(s.add_game(504, kNYB, 5, 1, kBOS, true), 4, 1);
  bat(s.add_game(504, kNYB, 5, 2, kBOS, false), 4, 1);

  bat(s.add_game(506, kNYB, 5, 1, kBOS, true), 0, 2);  // hits without an at-bat

  bat(s.add_game(507, kNYB, 9, 20, kBOS, true), 1, 0);
  bat(s.add_game(507, kNYB, 9, 29, kBOS, true), 2, 0);
  bat(s.add_game(507, kNYB, 9, 30, kBOS, true), 3, 0);

  bat(s.add_game(520, kCHI, 5, 1, kBOS, true), 4, 1);
  bat(s.add_game(521, kCHI, 5, 1, kBOS, true), 4, 2);
  return s;
}

class Recorder : public sheet::ProcessListener {
 public:
  void player_started(int, int, const std::string&) override {}
  void sheet_written(const std::string& sheet) override { sheets.push_back(sheet); }
  void player_failed(const std::string& player, const std::string& reason) override {
    failures.push_back(player + ": " + reason);
  }
  std::vector<std::string> sheets, failures;
};

double number(const std::string& text) { return std::stod(text); }

// The team run of New York into a workbook that already holds three sheets.
class TeamRun : public ::testing::Test {
 protected:
  // A failure here is reported once, and the suite's tests are skipped.
  static void SetUpTestSuite() {
    dir_ = new fixture::TempDir;
    season_ = new fixture::SeasonBuilder(build_season());
    recorder_ = new Recorder;
    try {
      season_->write(dir_->path() / "season");
      book_ = dir_->path() / "book.xlsx";
      const auto made = readers::python("make_workbook.py", {book_.string(), "Notes", kCarl, kPaul});
      if (made.status != 0) throw std::runtime_error("make_workbook.py failed: " + made.text);
      season::SeasonTables tables;
      summary_ = new sheet::ProcessSummary(
          sheet::run_process({dir_->path() / "season", kNYB, std::nullopt, book_, {}}, tables, *recorder_));
      dump_ = new readers::Dump(readers::openpyxl_dump(book_));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the team run could not be set up: " << e.what();
    }
  }
  void SetUp() override {
    if (!dump_) GTEST_SKIP() << "the team run could not be set up (reported above)";
  }
  static void TearDownTestSuite() {
    delete dump_;
    delete summary_;
    delete recorder_;
    delete season_;
    delete dir_;
  }
  static const readers::Dump& d() { return *dump_; }

  static fixture::TempDir* dir_;
  static fixture::SeasonBuilder* season_;
  static std::filesystem::path book_;
  static Recorder* recorder_;
  static sheet::ProcessSummary* summary_;
  static readers::Dump* dump_;
};
fixture::TempDir* TeamRun::dir_;
fixture::SeasonBuilder* TeamRun::season_;
std::filesystem::path TeamRun::book_;
Recorder* TeamRun::recorder_;
sheet::ProcessSummary* TeamRun::summary_;
readers::Dump* TeamRun::dump_;

}  // namespace

TEST_F(TeamRun, WritesEachPlayerWithGamesReplacingEarlierSheetsInPlace) {
  ASSERT_FALSE(d().facts.count("error")) << d().text;
  EXPECT_EQ(d().fact("sheets Notes|(NYB)"), "Corrupt, Carl|(NYB) Pitcher, Paul|(NYB) Hitter, Hank|(NYB) Twoway, "
                                            "Tom(P)|(NYB) Twoway, Tom(H)|(NYB) Nopitch, Ned|(NYB) Early, Ed");
  EXPECT_EQ(summary_->players, 10);
  EXPECT_EQ(summary_->sheets, 6);
  EXPECT_EQ(summary_->without_stats, 4);  // Nick and the three fillers
  EXPECT_EQ(d().value("Notes", "A1"), "'earlier Notes'");
  ASSERT_EQ(recorder_->failures.size(), 1u);
  EXPECT_NE(recorder_->failures[0].find("Corrupt, Carl (#10006)"), std::string::npos) << recorder_->failures[0];
  EXPECT_NE(recorder_->failures[0].find("hits without an at-bat"), std::string::npos) << recorder_->failures[0];
  EXPECT_EQ(d().value(kCarl, "A1"), "'earlier " + kCarl + "'");  // his earlier sheet stays
}

TEST_F(TeamRun, PitchingSheetLayoutOfThirtyGames) {
  EXPECT_EQ(d().value(kPaul, "A1"), "'Pitcher, Paul'");
  EXPECT_EQ(d().value(kPaul, "A2"), "'New York Bees'");
  EXPECT_NE(d().text.find("freeze " + kPaul + " D4\n"), std::string::npos);
  EXPECT_EQ(d().value(kPaul, "C3"), "'Vs '");
  EXPECT_EQ(d().value(kPaul, "AP3"), "'OAVG'");
  // Game log on rows 4 to 33, the game that was not pitched left out and Gm without gaps.
  EXPECT_EQ(d().value(kPaul, "A4"), "'Apr 01'");
  EXPECT_EQ(d().style(kPaul, "A4", "qp"), "1");
  EXPECT_EQ(d().value(kPaul, "B4"), "1");
  EXPECT_EQ(d().value(kPaul, "C4"), "'DET'");
  EXPECT_EQ(d().value(kPaul, "C5"), "'@CHI'");
  EXPECT_EQ(d().value(kPaul, "A5"), "'Apr 06'");
  EXPECT_EQ(d().value(kPaul, "B33"), "30");
  EXPECT_EQ(d().value(kPaul, "V4"), "999.99");  // earned runs without an out
  EXPECT_EQ(d().value(kPaul, "O5"), "6.2");     // 20 outs
  EXPECT_EQ(d().style(kPaul, "O5", "fmt"), "0.0");
  EXPECT_EQ(d().style(kPaul, "V5", "fmt"), "0.00");
  EXPECT_EQ(d().style(kPaul, "Y5", "fmt"), "#.000");
  EXPECT_EQ(d().style(kPaul, "AI5", "fmt"), "0.0");
  EXPECT_EQ(d().style(kPaul, "AP40", "fmt"), "#.000");
  // The to-date block of the last game row is the season's total, worked out
  // from paul_game: 10 wins and 10 losses; outs 0 + 20 + (15 + i % 9 for i = 2..29)
  // = 550; earned runs 2 + min(i % 3, i % 4) for i = 1..29 = 22; hits 85 in 583
  // at-bats. ERA 22 * 27 / 550 = 1.08; 550 outs are 183 innings and 1 out;
  // PCT 10 / 20 = .500; OAVG 85 / 583 = .1458.
  EXPECT_EQ(d().value(kPaul, "Z33"), "30");
  EXPECT_EQ(d().value(kPaul, "W33"), "10");
  EXPECT_EQ(d().value(kPaul, "AL33"), "22");
  EXPECT_EQ(d().value(kPaul, "V33"), "1.08");
  EXPECT_EQ(d().value(kPaul, "AI33"), "183.1");
  EXPECT_EQ(d().value(kPaul, "Y33"), "0.5");
  EXPECT_DOUBLE_EQ(number(d().value(kPaul, "AP33")), 0.146);
}

TEST_F(TeamRun, PitchingSheetSplitsAndPostSeason) {
  EXPECT_EQ(d().value(kPaul, "C34"), "'Home'");
  EXPECT_EQ(d().value(kPaul, "Z34"), "15");
  EXPECT_EQ(d().value(kPaul, "C35"), "'Away'");
  const char* months[] = {"Apr", "May", "Jun", "Jul", "Aug", "Sep"};
  for (int m = 0; m < 6; ++m) {
    EXPECT_EQ(d().value(kPaul, "C" + std::to_string(36 + m)), std::string("'") + months[m] + "'");
    EXPECT_EQ(d().value(kPaul, "Z" + std::to_string(36 + m)), "5");
  }
  // Met first DET, then CHI, then BOS; sorted by label, home and away together.
  EXPECT_EQ(d().value(kPaul, "C42"), "'BOS'");
  EXPECT_EQ(d().value(kPaul, "C43"), "'CHI'");
  EXPECT_EQ(d().value(kPaul, "C44"), "'DET'");
  EXPECT_EQ(d().value(kPaul, "Z42"), "10");
  EXPECT_EQ(d().value(kPaul, "A45"), "None");  // the empty row above the post-season
  EXPECT_EQ(d().value(kPaul, "B46"), "'DPS'");
  EXPECT_EQ(d().value(kPaul, "B47"), "'DPS'");
  EXPECT_EQ(d().value(kPaul, "B48"), "'LCS'");
  EXPECT_EQ(d().value(kPaul, "B49"), "'LCS'");
  EXPECT_EQ(d().value(kPaul, "A46"), "'Oct 02'");
  EXPECT_EQ(d().value(kPaul, "Z46"), "1");  // the post-season totals start again
  EXPECT_EQ(d().value(kPaul, "Z49"), "4");
  EXPECT_EQ(d().value(kPaul, "V46"), "1.5");
  EXPECT_EQ(d().cell(kPaul, "A50"), "(no cell)");
}

TEST_F(TeamRun, PitchingSheetColoursFontsAndFrame) {
  const std::string header = "FF0000FF", log = "FFD9D9FF", yellow = "FFFFFFBB";
  EXPECT_EQ(d().style(kPaul, "A1", "fill"), header);
  EXPECT_EQ(d().style(kPaul, "A1", "font"), "Tahoma/16.8/1/0/FFFFFFFF");
  EXPECT_EQ(d().style(kPaul, "AP3", "fill"), header);
  EXPECT_EQ(d().style(kPaul, "AP3", "font"), "Tahoma/8.0/1/0/FFFFFFFF");
  EXPECT_EQ(d().style(kPaul, "U4", "fill"), "none");
  EXPECT_EQ(d().style(kPaul, "V4", "fill"), log);
  EXPECT_EQ(d().style(kPaul, "AP33", "fill"), log);
  EXPECT_EQ(d().style(kPaul, "B34", "fill"), "none");
  EXPECT_EQ(d().style(kPaul, "C34", "fill"), yellow);
  EXPECT_EQ(d().style(kPaul, "AP35", "fill"), yellow);
  EXPECT_EQ(d().style(kPaul, "C36", "fill"), log);
  EXPECT_EQ(d().style(kPaul, "AP44", "fill"), yellow);
  EXPECT_EQ(d().style(kPaul, "V46", "fill"), log);
  EXPECT_EQ(d().style(kPaul, "D20", "font"), "Tahoma/8.0/1/0/none");
  EXPECT_EQ(d().style(kPaul, "A3", "border"), "thin/thin/None/None");
  EXPECT_EQ(d().style(kPaul, "AP3", "border"), "None/thin/thin/None");
  EXPECT_EQ(d().style(kPaul, "M20", "border"), "None/None/None/None");
  EXPECT_EQ(d().style(kPaul, "A49", "border"), "thin/None/None/thin");
  EXPECT_EQ(d().style(kPaul, "AP49", "border"), "None/None/thin/thin");
}

TEST_F(TeamRun, HittingSheetDoubleheadersTradesAndRates) {
  EXPECT_EQ(d().value(kHank, "A4"), "'Apr 10'");  // his games for Boston are not on this sheet
  EXPECT_EQ(d().value(kHank, "T4"), "0.333");
  EXPECT_EQ(d().style(kHank, "T4", "fmt"), "#.000");
  EXPECT_EQ(d().style(kHank, "V4", "fmt"), "#.000");
  EXPECT_EQ(d().value(kHank, "A5"), "'May 02'");
  EXPECT_EQ(d().value(kHank, "D5"), "4");  // game 1 of the doubleheader first
  EXPECT_EQ(d().value(kHank, "A6"), "'May 02'");
  EXPECT_EQ(d().value(kHank, "L6"), "1");
  EXPECT_EQ(d().value(kHank, "D7"), "1");  // of three records on a date, the first and the last
  EXPECT_EQ(d().value(kHank, "D8"), "3");
  EXPECT_EQ(d().value(kHank, "B8"), "5");
  EXPECT_EQ(d().value(kHank, "W8"), "11");  // to-date at-bats
  EXPECT_EQ(d().value(kHank, "C9"), "'Home'");
  EXPECT_EQ(d().value(kHank, "C11"), "'Apr'");
  EXPECT_EQ(d().value(kHank, "C14"), "'BOS'");
  EXPECT_EQ(d().value(kHank, "A17"), "None");
  EXPECT_EQ(d().value(kHank, "B18"), "'PS'");
  EXPECT_EQ(d().value(kHank, "B19"), "'LC'");
  EXPECT_EQ(d().value(kHank, "B20"), "'WS'");
  EXPECT_EQ(d().value(kHank, "Y20"), "6");  // post-season hits to date
  EXPECT_EQ(d().value(kHank, "AL3"), "'GDP'");
  EXPECT_EQ(d().cell(kHank, "AM3"), "(no cell)");
}

TEST_F(TeamRun, PitcherWhoBatsGetsBothSheetsWithTheirPostSeason) {
  EXPECT_EQ(d().value(kTomP, "B6"), "3");
  EXPECT_EQ(d().value(kTomP, "C7"), "'Home'");
  EXPECT_EQ(d().value(kTomP, "B12"), "'DPS'");  // the post-season game he pitched in
  EXPECT_EQ(d().cell(kTomP, "A13"), "(no cell)");
  EXPECT_EQ(d().value(kTomH, "B8"), "5");
  EXPECT_EQ(d().value(kTomH, "C13"), "'CHI'");
  EXPECT_EQ(d().value(kTomH, "B15"), "'PS'");
  EXPECT_EQ(d().value(kTomH, "B16"), "'PS'");
  EXPECT_EQ(d().cell(kTomH, "A17"), "(no cell)");
}

TEST_F(TeamRun, PitcherWithoutPitchedGamesShowsHomeAndAwayOnly) {
  EXPECT_EQ(d().value(kNed, "C4"), "'Home'");
  EXPECT_EQ(d().value(kNed, "V4"), "0");
  EXPECT_EQ(d().value(kNed, "C5"), "'Away'");
  EXPECT_EQ(d().cell(kNed, "A6"), "(no cell)");
  EXPECT_EQ(d().style(kNed, "A5", "border"), "thin/None/None/thin");
}

TEST_F(TeamRun, PostSeasonStartsAtTheFirstPostSeasonRecordInTheFile) {
  EXPECT_EQ(d().value(kEd, "A4"), "'Sep 20'");
  EXPECT_EQ(d().value(kEd, "C5"), "'Home'");
  EXPECT_EQ(d().value(kEd, "A10"), "'Sep 28'");
  EXPECT_EQ(d().value(kEd, "B10"), "'PS'");
  EXPECT_EQ(d().value(kEd, "A11"), "'Sep 29'");  // regular-season games from that date on
  EXPECT_EQ(d().value(kEd, "B11"), "None");
  EXPECT_EQ(d().value(kEd, "A12"), "'Sep 30'");
}

TEST(SmallTeamRun, FewerThanTenOnTheRosterAddsTheSecondRoster) {
  fixture::TempDir dir;
  build_season().write(dir / "season");
  Recorder recorder;
  season::SeasonTables tables;
  const auto summary = sheet::run_process({dir / "season", kCHI, std::nullopt, dir / "chi.xlsx", {}}, tables, recorder);
  // Carl is on both rosters: his sheet is written twice, and the workbook holds it once.
  EXPECT_EQ(recorder.sheets, (std::vector<std::string>{"(CHI) Chicago, Carl", "(CHI) Second, Sid"}));
  const auto d = readers::openpyxl_dump(dir / "chi.xlsx");
  EXPECT_EQ(d.fact("sheets (CHI)"), "Chicago, Carl|(CHI) Second, Sid");
  EXPECT_EQ(d.value("(CHI) Second, Sid", "Y4"), "2");
  EXPECT_EQ(summary.sheets, 2);
}

TEST(SinglePlayerRun, WritesOnlyThatPlayerAndRunsAgainInPlace) {
  fixture::TempDir dir;
  build_season().write(dir / "season");
  const auto book = dir / "one.xlsx";
  for (int pass = 0; pass < 2; ++pass) {
    Recorder recorder;
    season::SeasonTables tables;
    const auto summary = sheet::run_process({dir / "season", kNYB, 10003, book, {}}, tables, recorder);
    EXPECT_EQ(recorder.sheets, (std::vector<std::string>{kTomP, kTomH}));
    EXPECT_TRUE(summary.saved);
  }
  const auto d = readers::openpyxl_dump(book);
  EXPECT_EQ(d.fact("sheets (NYB)"), "Twoway, Tom(P)|(NYB) Twoway, Tom(H)");
  Recorder recorder;
  season::SeasonTables tables;
  const auto none = sheet::run_process({dir / "season", kNYB, 10005, dir / "none.xlsx", {}}, tables, recorder);
  EXPECT_EQ(none.without_stats, 1);
  EXPECT_FALSE(none.saved);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.xlsx"));
  EXPECT_THROW(sheet::run_process({dir / "season", kNYB, 10021, book, {}}, tables, recorder), sheet::ProcessError);
  EXPECT_THROW(sheet::run_process({dir / "season", 9, std::nullopt, book, {}}, tables, recorder), sheet::ProcessError);
}

TEST(TeamRunNames, TwoPlayersWithOneSheetNameBothGetASheet) {
  struct Case {
    std::string last, first, second;  // the two players' names: one last name, two first names
    std::string first_sheet, second_sheet;
  };
  const std::vector<Case> cases = {
      {"Same", "Sam", "Sam", "(DET) Same, Sam", "(DET) Same, Sam-10032"},
      // Cut to the same 31 characters.
      {"Vanderbilt-Ames", "Bartholomew", "Bartholomeo", "(DET) Vanderbilt-Ames, Bartholo",
       "(DET) Vanderbilt-Ames, Ba-10032"},
  };
  for (const auto& c : cases) {
    fixture::TempDir dir;
    fixture::SeasonBuilder s;
    s.add_player(kDET, 10031, 31, 531, c.last, c.first, 1);
    s.add_player(kDET, 10032, 32, 532, c.last, c.second, 1);
    bat(s.add_game(531, kDET, 5, 1, kBOS, true), 4, 1);
    bat(s.add_game(532, kDET, 5, 1, kBOS, true), 4, 2);
    s.write(dir / "season");
    Recorder recorder;
    season::SeasonTables tables;
    const auto summary = sheet::run_process({dir / "season", kDET, std::nullopt, dir / "det.xlsx", {}}, tables, recorder);
    EXPECT_EQ(summary.sheets, 2);
    EXPECT_EQ(recorder.sheets, (std::vector<std::string>{c.first_sheet, c.second_sheet}));
    EXPECT_TRUE(summary.skipped.empty());
    ASSERT_EQ(summary.warnings.size(), 1u);
    EXPECT_EQ(summary.warnings[0], "the sheet of " + c.last + ", " + c.second + " (#10032) is named " + c.second_sheet +
                                       ": " + c.first_sheet + " is the sheet of player #10031");
    const auto d = readers::openpyxl_dump(dir / "det.xlsx");
    EXPECT_EQ(d.value(c.first_sheet, "F4"), "1");  // H
    EXPECT_EQ(d.value(c.second_sheet, "F4"), "2");
  }
}

TEST(SheetFrameName, ALongNameKeepsTheTwoWaySuffix) {
  TeamTable teams;
  teams.row(kNYB).abbreviation = "NYB";
  const run::RunInputs who{20001, 501, "Vanderbilt-Ames, Bartholomew", kNYB};
  EXPECT_EQ(run::sheet_name(who, teams, nullptr), "(NYB) Vanderbilt-Ames, Bartholomew");
  EXPECT_EQ(run::sheet_name(who, teams, "(P)"), "(NYB) Vanderbilt-Ames, Barth(P)");
  EXPECT_EQ(run::sheet_name(who, teams, "(H)"), "(NYB) Vanderbilt-Ames, Barth(H)");
  const run::RunInputs accented{20002, 502, "Hernández, Ángel Bartholomew", kNYB};
  EXPECT_EQ(run::sheet_name(accented, teams, "(H)"), "(NYB) Hernández, Ángel Barth(H)");
  EXPECT_EQ(run::sheet_name(who, teams, "(P)", true), "(NYB) Vanderbilt-Ames,-20001(P)");
  EXPECT_EQ(run::sheet_name(who, teams, nullptr, true), "(NYB) Vanderbilt-Ames, Ba-20001");
  const run::RunInputs shorter{20003, 503, "Twoway, Tom", kNYB};
  EXPECT_EQ(run::sheet_name(shorter, teams, "(H)", true), "(NYB) Twoway, Tom-20003(H)");
  EXPECT_EQ(run::sheet_name(shorter, teams, "(P)"), kTomP);
}
