// The window keeps to the season folder shown: a folder change loads its
// season afresh and returns to its team list, what a season's files lack or
// hold in excess is said as the command line says it, and a folder that
// vanished is said and left.
#include "tests/window_fixture.h"

#include "colours/scheme_file.h"
#include "tests/programs.h"

namespace {

using window_test::kTeamInstructions;
using window_test::Window;

class Season : public Window {
 protected:
  // The folder list shows folder, reached as a user does: up to the parent, then into it.
  void go_to_sibling(const std::filesystem::path& folder) {
    double_click("Dir1", "..");
    double_click("Dir1", QString::fromStdString(folder.filename().string()));
    ASSERT_EQ(window->season_folder(), folder);
  }
  // A copy of the season without the file named.
  std::filesystem::path copy_without(const char* file) {
    const auto copy = dir / (std::string("without ") + file);
    std::filesystem::copy(season(), copy);
    std::filesystem::remove(copy / file);
    return copy;
  }
  // The window chooses a new workbook and shows the season.
  void start_with_workbook(const std::filesystem::path& book) {
    remember(season());
    start();
    dialogs.files = {book.string()};
    click("cmdOpenSS");
  }
  // What "gamelog write" says for team 1 of folder.
  std::string command_line_warnings(const std::filesystem::path& folder) {
    std::filesystem::create_directories(dir / "cli");
    return readers::run_in(dir / "cli", "env HOME=" + readers::shell_quote(dir / "cli") + " " + fixture::program("gamelog") +
                                            " write " + readers::shell_quote(folder) +
                                            " --team 1 --workbook cli.xlsx").text;
  }
  std::string status_tip() { return control<app::CutLabel>("lblStatus")->toolTip().toStdString(); }
};

TEST_F(Season, AFolderWithoutAPlayerFileNeverTakesThePlayersOfTheFolderBefore) {
  const auto book = dir / "Book.xlsx";
  start_with_workbook(book);
  double_click("List1", "1 ");
  ASSERT_EQ(entries("List1").size(), 2);
  const auto copy = copy_without("xqrplyr.dat");
  go_to_sibling(copy);
  const std::string missing = (copy / "xqrplyr.dat").string() + " is missing or empty: no player has a name, so no roster lists anyone";
  EXPECT_EQ(status_tip(), missing);
  // The same season's teams, and none of the players of the folder before.
  EXPECT_EQ(entries("List1"), (QStringList{"1 New York Bees", "2 Boston Beans", "3 Chicago Winds", "4 Detroit Motors"}));
  double_click("List1", "1 ");
  EXPECT_TRUE(entries("List1").isEmpty());
  click_check("chkSelect");
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_FALSE(std::filesystem::exists(book));
  EXPECT_EQ(dialogs.last(), "warning No sheets written; no workbook was created\n\n" + missing);
  EXPECT_EQ(status_tip(), "No sheets written; no workbook was created\n" + missing);
  // What the command line says on that folder.
  EXPECT_NE(command_line_warnings(copy).find("gamelog: warning: " + missing + "\n"), std::string::npos);
}

TEST_F(Season, APlayerFileThatCannotBeReadIsNamedAndNothingOfItIsListed) {
  start_with_workbook(dir / "Book.xlsx");
  const auto copy = copy_without("xqrplyr.dat");
  std::filesystem::create_directory(copy / "xqrplyr.dat");  // there, and no file to read
  go_to_sibling(copy);
  EXPECT_EQ(dialogs.last().rfind("error ", 0), 0u) << dialogs.last();
  EXPECT_NE(dialogs.last().find((copy / "xqrplyr.dat").string()), std::string::npos) << dialogs.last();
  EXPECT_TRUE(entries("List1").isEmpty());
  EXPECT_NE(command_line_warnings(copy).find((copy / "xqrplyr.dat").string()), std::string::npos);
}

TEST_F(Season, AFolderChangeWithARosterShownReturnsToTheTeamList) {
  const auto book = dir / "Book.xlsx";
  start_with_workbook(book);
  double_click("List1", "1 ");
  ASSERT_TRUE(control<QCheckBox>("chkSelect")->isChecked());
  go_to_sibling(copy_without("xqrgbg.dat"));
  EXPECT_FALSE(control<QCheckBox>("chkSelect")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("chkSelect")->isEnabled());
  EXPECT_EQ(label("Label2"), kTeamInstructions);
  // Back in the first season: a click on a team and PROCESS write that team.
  go_to_sibling(season());
  pick("List1", "2 ");
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  // And a double click opens a roster again.
  double_click("List1", "1 ");
  EXPECT_EQ(entries("List1"), (QStringList{"Doe, John #10001", "Idle, Ian #10002"}));
}

TEST_F(Season, WhatTheSeasonsFilesLackOrHoldInExcessIsSaidAtTheFolderAndAfterPROCESS) {
  const auto book = dir / "Book.xlsx";
  start_with_workbook(book);
  // A partial record at the end of the team file and of the game file.
  const auto copy = copy_without("none");
  fixture::write_bytes(copy / "xqrteam.dat", fixture::slurp(copy / "xqrteam.dat") + std::string(100, 'x'));
  fixture::write_bytes(copy / "xqrgbg.dat", fixture::slurp(copy / "xqrgbg.dat") + std::string(7, 'x'));
  go_to_sibling(copy);
  const std::string team_part = "100 bytes of a partial record at the end of " + (copy / "xqrteam.dat").string();
  const std::string games_part = "7 bytes of a partial record at the end of " + (copy / "xqrgbg.dat").string();
  EXPECT_EQ(status_tip(), "skipped " + team_part);
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_EQ(status_tip(), "Wrote 1 sheet to " + book.string() + "\nskipped " + team_part + "\nskipped " + games_part);
  EXPECT_EQ(label("lblStatus").left(17), "Wrote 1 sheet to ");
  const std::string said = command_line_warnings(copy);
  for (const auto& line : {team_part, games_part}) EXPECT_NE(said.find("gamelog: warning: skipped " + line), std::string::npos) << said;
  // A season without its game file: nothing can be written, and a box says why.
  const auto no_games = copy_without("xqrgbg.dat");
  go_to_sibling(no_games);
  const std::string missing = (no_games / "xqrgbg.dat").string() + " is missing or empty: no player has a game";
  EXPECT_EQ(status_tip(), missing);
  pick("List1", "2 ");
  click("cmdProcess");
  EXPECT_EQ(dialogs.last(), "warning No sheets written; " + book.string() + " is unchanged\n\n" + missing);
  EXPECT_NE(command_line_warnings(no_games).find("gamelog: warning: " + missing + "\n"), std::string::npos);
}

TEST_F(Season, ASeasonFolderRemovedWhileShownIsSaidAndThePickersGoToTheNearestFolderThere) {
  const auto book = work() / "Book.xlsx";
  const auto copy = copy_without("none");
  remember(copy);
  start();
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  pick("List1", "1 ");
  std::filesystem::remove_all(copy);
  click("cmdProcess");
  const std::string said = "The folder " + copy.string() + " no longer exists; showing " + dir.path().string();
  EXPECT_EQ(dialogs.last(), "warning " + said);
  EXPECT_EQ(label("lblStatus").toStdString(), said);
  EXPECT_EQ(window->season_folder(), dir.path());
  EXPECT_TRUE(entries("List1").isEmpty());
  EXPECT_EQ(entries("Dir1").first().toStdString(), dir.path().string());
  EXPECT_FALSE(std::filesystem::exists(book));
}

TEST_F(Season, WithoutSettingsOfItsOwnTheWorkingFolderGetsNoneTheUsersFoldersKeepThem) {
  const sheet::SettingsFolders folders{dir / "config" / "gamelog", dir / "state" / "gamelog"};
  window = std::make_unique<app::Form1>(dialogs, work(), folders);
  window->Form_Load();
  window->show();
  EXPECT_EQ(fixture::slurp(folders.schemes / "STAT_COLORS.TXT"), colours::default_scheme_line() + "\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(work()));
  window->findChild<app::FolderList*>("Dir1")->set_path(QString::fromStdString(season().string()));
  dialogs.files = {(dir / "Book.xlsx").string()};
  click("cmdOpenSS");
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_EQ(fixture::slurp(folders.state / "LastDir.txt"), season().string() + "\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(work()));
  // The next start shows the season kept there.
  window = std::make_unique<app::Form1>(dialogs, work(), folders);
  window->Form_Load();
  EXPECT_EQ(window->season_folder(), season());
}

}  // namespace
