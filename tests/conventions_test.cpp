// The command-line programs keep the conventions people rely on: --help on
// every command, --version, an option is never taken for a path or a value,
// and output that cannot be written is an error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>

#include "tests/programs.h"
#include "tests/season_fixture.h"
#include "text/utf8.h"

namespace {

class Conventions : public fixture::ProgramsInAFolder {
 protected:
  void SetUp() override { make_sample_season("--teams 2 --players-per-team 16 --games 2"); }
};

TEST_F(Conventions, HelpVersionAndOptionsThatAreNoPathsNorValues) {
  const std::string gamelog = fixture::program("gamelog"), sample = fixture::program("gamelog-sample");
  struct Case {
    std::string command;
    int status;
    std::string said;  // the start of what it prints
  };
  const Case cases[] = {
      {gamelog + " --version", 0, "gamelog 0.1.0\n"},
      {sample + " --version", 0, "gamelog-sample 0.1.0\n"},
      {gamelog + " --help", 0, "usage: gamelog teams  SEASON_DIR"},
      {gamelog + " teams --help", 0, "usage: gamelog teams  SEASON_DIR        list the season's teams\n"},
      {gamelog + " roster season --help", 0, "usage: gamelog roster SEASON_DIR TEAM"},
      {gamelog + " write --help", 0, "usage:\n       gamelog write SEASON_DIR --team N"},
      {gamelog + " write season --team 1 --help", 0, "usage:\n       gamelog write SEASON_DIR --team N"},
      {gamelog + " teams -x", 2, "gamelog: unknown option -x\n"},
      {gamelog + " write season --team 1 --workbook b.xlsx --badopt", 2, "gamelog: unknown option --badopt\n"},
      {gamelog + " write season --team 1 --badopt", 2, "gamelog: unknown option --badopt\n"},
      {gamelog + " write season --team 1 --workbook --charts", 2, "gamelog: --workbook needs a value\n"},
      {gamelog + " write season --team --all-teams --workbook b.xlsx", 2, "gamelog: --team needs a value\n"},
      {gamelog + " write -x season --team 1 --workbook b.xlsx", 2, "gamelog: unknown option -x\n"},
      {sample + " -V", 2, "gamelog-sample: unknown option -V\n"},
      {sample + " out --teams --games 3", 2, "gamelog-sample: --teams needs a value\n"},
  };
  for (const Case& c : cases) {
    const auto r = sh(c.command);
    EXPECT_EQ(WEXITSTATUS(r.status), c.status) << c.command << "\n" << r.text;
    EXPECT_EQ(r.text.rfind(c.said, 0), 0u) << c.command << "\n" << r.text;
  }
  // Nothing was taken for a folder or a workbook.
  for (const char* name : {"-V", "out", "--charts", "b.xlsx"}) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  // A path that begins with "-" is written so.
  EXPECT_EQ(sh(sample + " ./-V --teams 2 --players-per-team 16 --games 1").status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "-V" / "xqrteam.dat"));
}

TEST_F(Conventions, OutputThatCannotBeWrittenIsAnError) {
  for (const std::string& command : {fixture::program("gamelog") + " teams season", fixture::program("gamelog") + " --help",
                                     fixture::program("gamelog-sample") + " --version"}) {
    const auto r = sh("{ " + command + " > /dev/full; }");
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << command << "\n" << r.text;
    EXPECT_NE(r.text.find(": cannot write the output (No space left on device)"), std::string::npos) << command << r.text;
  }
}

// On a terminal of 40 columns every redraw of the progress line stays
// within 39, so that none wraps and leaves a stale line behind; a dumb
// terminal gets no escape codes; -q says only warnings and errors.
TEST_F(Conventions, TheProgressLineFitsTheTerminalAndQuietSaysNothingButWarnings) {
  // A league that takes seconds to write, so that the progress line shows.
  ASSERT_EQ(sh(fixture::program("gamelog-sample") + " league --teams 61 --games 120").status, 0);
  const std::string run = fixture::program("gamelog") + " write league --all-teams --workbook-dir books";
  const auto shown = sh("script -qec " + readers::shell_quote("stty cols 40 rows 20; TERM=xterm " + run) + " /dev/null");
  ASSERT_EQ(shown.status, 0) << shown.text.substr(0, 2000);
  int lines = 0;
  for (size_t at = shown.text.find("\x1B[K"); at != std::string::npos; at = shown.text.find("\x1B[K", at + 1)) {
    // A progress line is the text up to the next redraw's or clearing's "\r\x1B[K"; other lines end in a line end.
    const size_t end = shown.text.find_first_of("\r\n", at + 3);
    const std::string drawn = shown.text.substr(at + 3, end - at - 3);
    if (drawn.empty() || shown.text.compare(end, 2, "\r\x1B") != 0) continue;
    ++lines;
    const auto characters = std::count_if(drawn.begin(), drawn.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(characters, 39) << text::escape_controls(drawn);
  }
  EXPECT_GT(lines, 0) << "no progress line was drawn";
  const auto dumb = sh("script -qec " + readers::shell_quote("TERM=dumb " + run) + " /dev/null");
  EXPECT_EQ(dumb.text.find('\x1B'), std::string::npos);
  const auto quiet = sh("{ " + run + " -q 2>/dev/null; }");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.text, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "books" / "ALD.xlsx"));
}

// Settings live in the user's folders, unless the working folder holds its
// own (portable use); a run that fails makes no file anywhere.
TEST_F(Conventions, SettingsInTheUsersFoldersOrThePortableWorkingFolder) {
  const auto config = dir / "config", state = dir / "state";
  const std::string env = "env XDG_CONFIG_HOME=" + readers::shell_quote(config) + " XDG_STATE_HOME=" +
                          readers::shell_quote(state) + " ";
  const std::string write = env + fixture::program("gamelog") + " write " + readers::shell_quote(dir / "season");
  std::filesystem::create_directories(dir / "work");
  const auto in_work = [&](const std::string& command) { return readers::run_in(dir / "work", command); };
  // A run that fails makes nothing.
  EXPECT_EQ(WEXITSTATUS(in_work(write + " --team 99 --workbook b.xlsx").status), 1);
  EXPECT_FALSE(std::filesystem::exists(config));
  EXPECT_FALSE(std::filesystem::exists(state));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "work"));
  // The user's folders: the schemes read from the configuration, the season folder kept in the state.
  std::filesystem::create_directories(config / "gamelog");
  fixture::write_bytes(config / "gamelog" / "STAT_COLORS.TXT",
                       "\"Green\",65280,16767449,12320767,16767449,12320767,0,0,0,0,0,\"Arial\",#FALSE#,#FALSE#,9\r\n");
  const auto r = in_work(write + " --team 1 --workbook b.xlsx --scheme Green");
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_EQ(fixture::slurp(state / "gamelog" / "LastDir.txt"), (dir / "season").string() + "\r\n");
  std::vector<std::string> made;
  for (const auto& e : std::filesystem::directory_iterator(dir / "work")) made.push_back(e.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{"b.xlsx"});
  // Portable: a working folder with its own scheme file keeps everything there.
  std::filesystem::create_directories(dir / "portable");
  fixture::write_bytes(dir / "portable" / "STAT_COLORS.TXT", fixture::slurp(config / "gamelog" / "STAT_COLORS.TXT"));
  std::filesystem::remove_all(state);
  const auto p = readers::run_in(dir / "portable", write + " --team 1 --workbook b.xlsx --scheme Green");
  EXPECT_EQ(WEXITSTATUS(p.status), 0) << p.text;
  EXPECT_EQ(fixture::slurp(dir / "portable" / "LastDir.txt"), (dir / "season").string() + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(state));
}

TEST(EscapeControls, ControlCharactersAndWhatIsNoUtf8AreShownNotObeyed) {
  const struct {
    std::string in, shown;
  } cases[] = {
      {"Smith, John", "Smith, John"},
      {"Pe\xC3\xB1""a \xE2\x82\xAC \\ back", "Pe\xC3\xB1""a \xE2\x82\xAC \\ back"},
      {"\x1B]0;pwned\x07", "\\x1B]0;pwned\\x07"},
      {"\x1B[2J\r\n\t", "\\x1B[2J\\x0D\\x0A\\x09"},
      {"del\x7F", "del\\x7F"},
      {"csi\xC2\x9B" "2J", "csi\\u009B2J"},
      {"bad\xFF\xC3", "bad\\xFF\\xC3"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::escape_controls(c.in), c.shown) << c.in;
}

// Names and lock files come from other programs: their control characters
// reach the terminal escaped.
TEST_F(Conventions, TextFromFilesReachesTheTerminalWithItsControlCharactersEscaped) {
  fixture::TempDir season;
  auto t = fixture::team(1, "Esc\x1B[2J", "Town", "ESC");
  t.roster[0] = 10001;
  fixture::write_season(season.path(), {t}, {fixture::player(10001, 1, 501, "Evil\x1B]0;pwned\x07", "John")});
  const auto teams = sh(fixture::program("gamelog") + " teams " + readers::shell_quote(season.path()));
  EXPECT_EQ(teams.text, "1 Esc\\x1B[2J Town\n");
  const auto roster = sh(fixture::program("gamelog") + " roster " + readers::shell_quote(season.path()) + " 1");
  EXPECT_EQ(roster.text, "Evil\\x1B]0;pwned\\x07, John #10001\n");
  fixture::write_bytes(dir / ".~lock.book.xlsx#", "\x1B[31mowned\x07,mallory\x1B[2J,host,now,;");
  const auto write = sh(fixture::program("gamelog") + " write season --team 1 --workbook book.xlsx");
  EXPECT_EQ(WEXITSTATUS(write.status), 1) << write.text;
  EXPECT_NE(write.text.find("was made by \\x1B[31mowned\\x07 (user mallory\\x1B[2J) on host since now"), std::string::npos)
      << write.text;
  for (const auto& said : {teams.text, roster.text, write.text}) EXPECT_EQ(said.find('\x1B'), std::string::npos) << said;
}

}  // namespace
