#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "tests/season_fixture.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = cli::run(args, out, err);
  return {code, out.str(), err.str()};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = fixture::team(12, "Springfield", "Isotopes", "SPR");
    t.roster[0] = 12345;
    t.roster[1] = 12346;
    fixture::write_season(dir.path(), {fixture::team(3, "Shelbyville", "Shelbys", "SHE"), t},
                          {fixture::player(12345, 45, 900, "Smith", "John"), fixture::player(12346, 46, 901, "Peña", "José")});
  }
  fixture::TempDir dir;
};

}  // namespace

TEST_F(CliTest, TeamsListsEntries) {
  const auto r = run({"teams", dir.path().string()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "3 Shelbyville Shelbys\n12 Springfield Isotopes\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, RosterListsEntries) {
  const auto r = run({"roster", dir.path().string(), "12"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Smith, John #12345\nPeña, José #12346\n");
}

TEST_F(CliTest, FailuresAndUsage) {
  fixture::TempDir empty;
  const struct {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"teams", empty.path().string()}, 1, "is not a season folder"},
      {{"roster", dir.path().string(), "7"}, 1, "no team number 7"},
      {{"roster", dir.path().string(), "x"}, 2, "TEAM must be a team number"},
      {{"roster", dir.path().string()}, 2, "usage:"},
      {{"frobnicate"}, 2, "unknown command"},
      {{}, 2, "usage:"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  const auto help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("gamelog roster SEASON_DIR TEAM"), std::string::npos);
}

TEST_F(CliTest, ReportsSkippedRecords) {
  auto far = fixture::team(70, "Far", "Away", "FAR");
  fixture::write_file(dir / "xqrteam.dat", std::vector<season::TeamRecord>{far, fixture::team(1, "Near", "By", "NRB")},
                      tools::encode_team);
  const auto r = run({"teams", dir.path().string()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "1 Near By\n");
  EXPECT_NE(r.err.find("skipped 1 team record"), std::string::npos);
}
