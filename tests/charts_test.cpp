// Charts of the season: with --charts each sheet gets a line chart of its
// to-date rates, pointing at the sheet's own cells; without, nothing changes.
#include <gtest/gtest.h>

#include "tests/external_readers.h"
#include "tests/foreign_workbooks.h"
#include "tests/programs.h"
#include "tests/run_fixture.h"

namespace {

using fixture::kBOS;
using fixture::kNYB;

// Hank bats in 3 games, Paul pitches in 2, Tom pitches in 2 and bats in 3.
class Charts : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::SeasonBuilder s;
    s.add_player(kNYB, 10001, 1, 501, "Hitter", "Hank", 1);
    s.add_player(kNYB, 10002, 2, 502, "Pitcher", "Paul", 2);
    s.add_player(kNYB, 10003, 3, 503, "Twoway", "Tom", 3);
    for (int day = 1; day <= 3; ++day) {
      for (int log_no : {501, 503}) {
        auto& g = s.add_game(log_no, kNYB, 4, day, kBOS, true);
        g.batting[season::B_AB] = 4;
        g.batting[season::B_H] = day;
      }
    }
    for (int day = 1; day <= 2; ++day) {
      for (int log_no : {502, 503}) {
        auto& g = s.add_game(log_no, kNYB, 5, day, kBOS, false);
        g.pitching[season::P_G] = 1;
        g.pitching[season::P_OUTS] = 18;
        g.pitching[season::P_ER] = day;
      }
    }
    s.write(dir / "season");
  }
  readers::Output gamelog(const std::string& args) {
    return readers::run_in(dir.path(), fixture::program("gamelog") + " write season --team 1 " + args);
  }
  std::vector<std::string> charts(const char* book) {
    std::vector<std::string> lines;
    const auto text = readers::python("charts_dump.py", {(dir / book).string()}).text;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }
  fixture::TempDir dir;
};

}  // namespace

TEST_F(Charts, EachSheetChartsItsOwnRatesOverItsGames) {
  const auto r = gamelog("--charts --workbook team.xlsx");
  ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  const std::string year = std::to_string(fixture::team(1, "", "", "").year);
  EXPECT_EQ(charts("team.xlsx"),
            (std::vector<std::string>{
                // The hitter: AVG, OBP and SLG of his three game rows (4 to 6), by date.
                "chart (NYB) Hitter, Hank|LineChart Hitter, Hank, " + year + "|'(NYB) Hitter, Hank'!$A$4:$A$6|"
                "'(NYB) Hitter, Hank'!$T$3 '(NYB) Hitter, Hank'!$T$4:$T$6|"
                "'(NYB) Hitter, Hank'!$U$3 '(NYB) Hitter, Hank'!$U$4:$U$6|"
                "'(NYB) Hitter, Hank'!$V$3 '(NYB) Hitter, Hank'!$V$4:$V$6",
                // The pitcher: his ERA.
                "chart (NYB) Pitcher, Paul|LineChart Pitcher, Paul, " + year + "|'(NYB) Pitcher, Paul'!$A$4:$A$5|"
                "'(NYB) Pitcher, Paul'!$V$3 '(NYB) Pitcher, Paul'!$V$4:$V$5",
                // The two-way player: one chart on each of his two sheets.
                "chart (NYB) Twoway, Tom(P)|LineChart Twoway, Tom, " + year + "|'(NYB) Twoway, Tom(P)'!$A$4:$A$5|"
                "'(NYB) Twoway, Tom(P)'!$V$3 '(NYB) Twoway, Tom(P)'!$V$4:$V$5",
                // (his hitting sheet lists the games he pitched too: rows 4 to 8)
                "chart (NYB) Twoway, Tom(H)|LineChart Twoway, Tom, " + year + "|'(NYB) Twoway, Tom(H)'!$A$4:$A$8|"
                "'(NYB) Twoway, Tom(H)'!$T$3 '(NYB) Twoway, Tom(H)'!$T$4:$T$8|"
                "'(NYB) Twoway, Tom(H)'!$U$3 '(NYB) Twoway, Tom(H)'!$U$4:$U$8|"
                "'(NYB) Twoway, Tom(H)'!$V$3 '(NYB) Twoway, Tom(H)'!$V$4:$V$8"}));
  EXPECT_EQ(readers::python("check_package.py", {(dir / "team.xlsx").string()}).text, "ok\n");
  // LibreOffice renders it without complaint.
  const auto pdf = readers::libreoffice_convert(dir.path(), "team.xlsx", "pdf");
  EXPECT_EQ(pdf.status, 0) << pdf.text;
  EXPECT_TRUE(std::filesystem::exists(dir / "team.pdf")) << pdf.text;
}

TEST_F(Charts, AReplacedSheetTakesItsChartsWithIt) {
  ASSERT_EQ(WEXITSTATUS(gamelog("--charts --workbook team.xlsx").status), 0);
  ASSERT_EQ(WEXITSTATUS(gamelog("--charts --workbook team.xlsx").status), 0);
  EXPECT_EQ(charts("team.xlsx").size(), 4u);
  const auto parts = readers::python("zip_entries.py", {(dir / "team.xlsx").string()}).text;
  size_t drawings = 0;
  for (size_t at = parts.find("xl/drawings/drawing"); at != std::string::npos; at = parts.find("xl/drawings/drawing", at + 1)) {
    ++drawings;
  }
  EXPECT_EQ(drawings, 4u) << parts;
  ASSERT_EQ(WEXITSTATUS(gamelog("--workbook team.xlsx").status), 0);
  EXPECT_TRUE(charts("team.xlsx").empty());
  const auto after = readers::python("zip_entries.py", {(dir / "team.xlsx").string()}).text;
  EXPECT_EQ(after.find("xl/charts/"), std::string::npos) << after;
  EXPECT_EQ(after.find("xl/drawings/"), std::string::npos) << after;
  EXPECT_EQ(readers::python("check_package.py", {(dir / "team.xlsx").string()}).text, "ok\n");
}

TEST_F(Charts, AWorkbookWithChartsOfItsOwnKeepsThem) {
  fixture::writable_copy(dir.path(), "xw.xlsx");
  const auto before = readers::python("zip_entries.py", {(dir / "xw.xlsx").string()}).text;
  ASSERT_EQ(WEXITSTATUS(gamelog("--charts --workbook xw.xlsx").status), 0);
  const auto after = readers::python("zip_entries.py", {(dir / "xw.xlsx").string()}).text;
  // Its own chart parts are there still, byte for byte.
  for (size_t at = before.find("xl/charts/chart"); at != std::string::npos; at = before.find("xl/charts/chart", at + 1)) {
    const std::string line = before.substr(at, before.find('\n', at) - at);
    EXPECT_NE(after.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(readers::python("check_package.py", {(dir / "xw.xlsx").string()}).text, "ok\n");
}
