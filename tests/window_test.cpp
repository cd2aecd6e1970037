// The window driven through its controls on the offscreen platform, with
// scripted dialogs; workbooks it writes are read back with openpyxl.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/folder_pickers.h"
#include "app/form1.h"
#include "colours/scheme_file.h"
#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/window_fixture.h"

using window_test::kTeamInstructions;
using window_test::Window;

// A start in an empty working folder: the window shows its controls in their first state, with
// only the workbook button live, and writes two files of its own there, an empty LastDir.txt and a
// scheme file holding just the default line ended by CRLF.
TEST_F(Window, StartsWithoutItsFilesAndCreatesThem) {
  start();
  EXPECT_EQ(window->windowTitle(), "Talvex Game Log - 7/2/2012");
  EXPECT_EQ(window->objectName(), "Form1");
  // In create mode the workbook button reads Create Workbook; ticking chkSStype turns it into Open
  // Workbook, as CancelledWorkbookChoiceChangesNothing shows.
  EXPECT_EQ(control<QPushButton>("cmdOpenSS")->text(), "Create Workbook");
  EXPECT_TRUE(control<QPushButton>("cmdOpenSS")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("cmdProcess")->isEnabled());
  EXPECT_EQ(control<QPushButton>("cmdProcess")->text(), "&PROCESS");
  EXPECT_EQ(control<QPushButton>("cmdExit")->text(), "E&XIT");
  EXPECT_FALSE(control<QListWidget>("List1")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("chkSelect")->isEnabled());
  EXPECT_EQ(label("Label2"), "You must first select a spreadsheet");
  EXPECT_EQ(label("Label9"), "Loaded Scheme is DEFAULT");
  EXPECT_EQ(label("Label10"), "Double Click a color scheme to delete it");
  EXPECT_EQ(label("Label1"), "XQR Season Path");
  EXPECT_EQ(control<QCheckBox>("chkSStype")->text(), "Existing Workbook");
  EXPECT_EQ(control<QLineEdit>("txtFont")->text(), "Sample");
  // These controls are only looked up by object name here; their texts and states are not checked.
  for (const char* name : {"Label4", "Label5", "Label6", "Label7", "Label8", "cmdHdrColor", "cmdHdrLetters",
                           "txtBckgrnd", "cmdOppLetters", "txtOppColor", "Drive1", "Dir1", "File1", "List2"}) {
    EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
  }
  // No season has been chosen yet, so the file of the remembered folder is made empty rather than
  // left absent.
  EXPECT_EQ(fixture::slurp(work() / "LastDir.txt"), "");
  EXPECT_EQ(fixture::slurp(work() / colours::kSchemeFileName), colours::default_scheme_line() + "\r\n");
  // In the list, names are unquoted and flags read True or False, unlike the file form with quotes
  // and #TRUE#/#FALSE# seen in SchemesAreSavedClickedAndDeleted.
  EXPECT_EQ(entries("List2"), QStringList{"DEFAULT,16711680,16767449,12320767,16767449,12320767,16777215,0,0,0,0,"
                                          "Tahoma,True,False,8"});
  EXPECT_TRUE(entries("List1").isEmpty());
  // With nothing remembered, the folder picker opens on the working folder itself.
  EXPECT_EQ(window->findChild<app::FolderList*>("Dir1")->path().toStdString(), work().string());
}

// The window is built with the season folder as its working folder; the load must warn, and the
// test checks that neither LastDir.txt nor the scheme file appears among the season's files.
TEST_F(Window, StartedInsideASeasonFolderWritesNothingThere) {
  window = std::make_unique<app::Form1>(dialogs, season());
  window->Form_Load();
  EXPECT_NE(dialogs.last().find("is a season folder, which is never written"), std::string::npos) << dialogs.last();
  EXPECT_FALSE(std::filesystem::exists(season() / "LastDir.txt"));
  EXPECT_FALSE(std::filesystem::exists(season() / colours::kSchemeFileName));
}

// season_folder is compared with the whole path string, so a remembered line cut short anywhere,
// at a comma or elsewhere, would fail here and leave the team list empty.
TEST_F(Window, RestoresTheRememberedSeasonWholeEvenWithACommaInItsName) {
  remember(season());
  start();
  EXPECT_EQ(window->season_folder(), season().string());
  EXPECT_EQ(entries("List1"), (QStringList{"1 New York Bees", "2 Boston Beans", "3 Chicago Winds", "4 Detroit Motors"}));
  // File1 lists the five season files in this exact order.
  EXPECT_EQ(entries("File1"), (QStringList{"xqrgbg.dat", "xqrorg.dat", "xqrpark.dat", "xqrplyr.dat", "xqrteam.dat"}));
}

// A FIFO named gamelog.ini and a LastDir.txt of 1 << 20 = 1048576 bytes of one letter: the start
// must pass over both, keep the picker on the working folder, and still take a click on chkCharts.
TEST_F(Window, OddFilesOfItsOwnArePassedOverAtStart) {
  // mkfifo returns 0 on success; the ASSERT stops the test before start if the pipe could not be
  // made.
  ASSERT_EQ(::mkfifo((work() / "gamelog.ini").c_str(), 0644), 0);
  std::ofstream(work() / "LastDir.txt", std::ios::binary) << std::string(1 << 20, 'a');  // no folder's name
  ::alarm(60);  // a window blocked on the FIFO ends the test rather than hanging it
  start();
  // The alarm stays set across this click as well, so a block while it is handled also ends the
  // test.
  click_check("chkCharts");
  ::alarm(0);
  EXPECT_EQ(window->findChild<app::FolderList*>("Dir1")->path().toStdString(), work().string());
  EXPECT_TRUE(control<QCheckBox>("chkCharts")->isChecked());
  // The pipe is still a FIFO afterwards: nothing replaced it with a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(work() / "gamelog.ini"));
}

// A remembered folder without season files is still taken as the season folder; the team list
// stays empty and no error is checked for.
TEST_F(Window, RememberedFolderThatIsNoSeasonLeavesTheListEmpty) {
  std::filesystem::create_directories(dir / "elsewhere");
  remember(dir / "elsewhere");
  start();
  EXPECT_EQ(window->season_folder(), (dir / "elsewhere").string());
  EXPECT_TRUE(entries("List1").isEmpty());
}

// set_path moves the picker directly and the team list fills with four teams; then the ".." entry
// is taken the way a user takes it, and leaving the season empties the list.
TEST_F(Window, FolderChangesFillAndEmptyTheTeamList) {
  std::filesystem::create_directories(dir / "elsewhere");
  start();
  auto* folders = control<app::FolderList>("Dir1");
  folders->set_path(QString::fromStdString(season().string()));
  EXPECT_EQ(entries("List1").size(), 4);
  // The user goes up to the parent by its ".." entry: no season there.
  auto* up = folders->findItems("..", Qt::MatchExactly).value(0);
  ASSERT_NE(up, nullptr);
  // The test emits itemActivated itself, the same signal a QListWidget raises on a double click or
  // Enter on that item.
  emit folders->itemActivated(up);
  EXPECT_EQ(folders->path().toStdString(), dir.path().string());
  EXPECT_TRUE(entries("List1").isEmpty());
}

// Once a workbook is chosen, a double click on a team swaps List1 to its roster and ticks and
// enables chkSelect; unticking it brings back the four teams with the box disabled again.
TEST_F(Window, DoubleClickShowsTheRosterAndTheCheckBoxGoesBack) {
  remember(season());
  dialogs.files = {(dir / "book.xlsx").string()};
  start();
  click("cmdOpenSS");
  // "1 " is the start of the entry "1 New York Bees", whose roster holds the two players listed
  // next.
  double_click("List1", "1 ");
  EXPECT_EQ(entries("List1"), (QStringList{"Doe, John #10001", "Idle, Ian #10002"}));
  EXPECT_TRUE(control<QCheckBox>("chkSelect")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("chkSelect")->isEnabled());
  // The label's line break is the pair \n\r, in that order, and is compared exactly.
  EXPECT_EQ(label("Label2"), "You may click on a player name to generate stats OR\n\r"
                             "click the check box to the left to view a team list");
  double_click("List1", "Doe");  // in player mode a double-click does nothing
  EXPECT_EQ(entries("List1").size(), 2);
  click_check("chkSelect");
  EXPECT_FALSE(control<QCheckBox>("chkSelect")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("chkSelect")->isEnabled());
  EXPECT_EQ(entries("List1").size(), 4);
  EXPECT_EQ(label("Label2"), kTeamInstructions);
}

// An empty file name from the dialog counts as a cancel: a message is shown and the buttons and
// list stay as they were, in both create and open mode.
TEST_F(Window, CancelledWorkbookChoiceChangesNothing) {
  start();
  dialogs.files = {""};
  click("cmdOpenSS");
  // asked records every dialog in order: index 0 is this save dialog, 1 its message, so the open
  // dialog after the box is ticked is index 2.
  EXPECT_EQ(dialogs.asked.at(0), "save " + (work() / "Book1.xlsx").string());
  // The message keeps a leading and a trailing space, and the comparison is exact on both.
  EXPECT_EQ(dialogs.last(), "message  You have to pick a workbook ");
  EXPECT_TRUE(control<QPushButton>("cmdOpenSS")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("cmdProcess")->isEnabled());
  click_check("chkSStype");
  EXPECT_EQ(control<QPushButton>("cmdOpenSS")->text(), "Open Workbook");
  dialogs.files = {""};
  click("cmdOpenSS");
  EXPECT_EQ(dialogs.asked.at(2), "open (*.xls;*.xlsx) Excel Workbooks|*.xls;*.xlsx");
  EXPECT_EQ(dialogs.last(), "message  You have to pick a workbook ");
  EXPECT_FALSE(control<QListWidget>("List1")->isEnabled());
}

// One workbook through its life: made by the first PROCESS, left unchanged by a press that has
// nothing to write, then replaced as the target by another chosen while the roster is shown.
TEST_F(Window, PlayerIntoANewWorkbookTheNextPressIntoTheSameOneAndAnotherChosenAtAnyTime) {
  remember(season());
  start();
  EXPECT_EQ(label("lblWorkbook"), "No workbook chosen");
  const auto book = work() / "Book1.xlsx";
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  EXPECT_TRUE(control<QPushButton>("cmdOpenSS")->isEnabled());
  EXPECT_TRUE(control<QPushButton>("cmdProcess")->isEnabled());
  EXPECT_EQ(label("Label2"), kTeamInstructions);
  EXPECT_EQ(label("lblWorkbook"), "Workbook: Book1.xlsx");
  // The label shows only the file name; the tooltip holds the full path.
  EXPECT_EQ(control<QLabel>("lblWorkbook")->toolTip().toStdString(), book.string());
  double_click("List1", "1 ");
  pick("List1", "Doe");
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  // The written file is read back with openpyxl; the sheet name is the team's short name in
  // parentheses followed by the player's name.
  auto d = readers::openpyxl_dump(book);
  EXPECT_EQ(d.fact("sheets (NYB)"), "Doe, John");
  // Cell values come back in Python repr form, hence the single quotes.
  EXPECT_EQ(d.value("(NYB) Doe, John", "A1"), "'Doe, John'");
  // After the write, LastDir.txt holds the season path ended by CRLF.
  EXPECT_EQ(fixture::slurp(work() / "LastDir.txt"), season().string() + "\r\n");
  EXPECT_TRUE(control<QPushButton>("cmdShowWorkbook")->isEnabled());
  click("cmdShowWorkbook");
  EXPECT_EQ(dialogs.last(), "show " + book.string());
  dialogs.desktop_opens = false;  // no program for .xlsx files
  click("cmdShowWorkbook");
  EXPECT_EQ(dialogs.last(), "message No program on this computer opens .xlsx files, so the workbook cannot be shown. It is " +
                                book.string());
  dialogs.desktop_opens = true;
  // The box switched to and fro changes nothing of the choice: the next press writes the same workbook.
  click_check("chkSStype");
  EXPECT_EQ(label("lblWorkbook"), "No workbook chosen");
  click_check("chkSStype");
  EXPECT_EQ(label("lblWorkbook"), "Workbook: Book1.xlsx");
  pick("List1", "Idle");
  click("cmdProcess");
  // Idle has no stats, so this press writes nothing; the status names the same book as unchanged
  // and no Book2.xlsx appears.
  EXPECT_EQ(label("lblStatus"), "No sheets written; " + QString::fromStdString(book.string()) + " is unchanged");
  EXPECT_FALSE(std::filesystem::exists(work() / "Book2.xlsx"));
  // Another workbook, chosen while the roster is shown: the next press writes it, and the first stays as it was.
  const std::string first = fixture::slurp(book);
  const auto other = dir / "Other.xlsx";
  dialogs.files = {other.string()};
  click("cmdOpenSS");
  // With Book1.xlsx now present, the save dialog proposes Book2.xlsx in the working folder, while
  // the file chosen is Other.xlsx elsewhere.
  EXPECT_EQ(dialogs.last(), "save " + (work() / "Book2.xlsx").string());
  EXPECT_EQ(label("lblWorkbook"), "Workbook: Other.xlsx");
  EXPECT_EQ(entries("List1").size(), 2) << "the roster stays";
  pick("List1", "Doe");
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + other.string());
  EXPECT_EQ(readers::openpyxl_dump(other).fact("sheets (NYB)"), "Doe, John");
  EXPECT_EQ(fixture::slurp(book), first);
}

// With chkSStype ticked, team 1 is written into a workbook that already has an Intro sheet; the
// dump lists Intro and then the new sheet, and both first cells read as expected.
TEST_F(Window, TeamIntoAnExistingWorkbookKeepsItsOtherSheets) {
  remember(season());
  const auto book = dir / "existing.xlsx";
  start();
  click_check("chkSStype");
  write_team_one_into(book);
  const auto d = readers::openpyxl_dump(book);
  EXPECT_NE(d.fact("sheets Intro|(NYB)").find("Doe, John"), std::string::npos) << d.text;
  EXPECT_EQ(d.value("(NYB) Doe, John", "A1"), "'Doe, John'");
  EXPECT_EQ(d.value("Intro", "A1"), "'Season notes'");
  // After the write the progress bar is hidden again and PROCESS stays live for another press.
  EXPECT_FALSE(control<QProgressBar>("prgProcess")->isVisible());
  EXPECT_TRUE(control<QPushButton>("cmdProcess")->isEnabled());
}

// A player without stats: at least one beep, a message, and no file at the chosen path, since
// nothing was written.
TEST_F(Window, PlayerWithoutStatsBeepsAndSaysSoAndWritesNothing) {
  remember(season());
  start();
  dialogs.files = {(work() / "Book1.xlsx").string()};
  click("cmdOpenSS");
  double_click("List1", "1 ");
  pick("List1", "Idle");
  click("cmdProcess");
  // beeps counts the beeps given; any positive count passes.
  EXPECT_GT(dialogs.beeps, 0);
  EXPECT_EQ(dialogs.last(), "message This player has no stats");
  EXPECT_EQ(label("lblStatus"), "No sheets written; no workbook was created");
  EXPECT_FALSE(std::filesystem::exists(work() / "Book1.xlsx"));
}

// The file written is an 8-byte header followed by 504 zero bytes, 512 in all; choosing it must be
// refused with a warning, PROCESS must stay off, and the file must stay byte for byte as it was.
TEST_F(Window, LegacyWorkbookIsRefusedWhenChosenAndAnotherCanBeChosen) {
  remember(season());
  const auto old = dir / "old.xls";
  const std::string ole = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0');
  fixture::write_bytes(old, ole);
  start();
  click_check("chkSStype");
  dialogs.files = {old.string()};
  click("cmdOpenSS");
  EXPECT_EQ(dialogs.last(), "warning " + old.string() +
                                ": is a legacy .xls workbook; only .xlsx workbooks can be written. Open it in your "
                                "spreadsheet program and save it as .xlsx first");
  EXPECT_TRUE(control<QPushButton>("cmdOpenSS")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("cmdProcess")->isEnabled());
  EXPECT_EQ(fixture::slurp(old), ole);
  // After the refusal a proper .xlsx can still be chosen and written in the same session.
  write_team_one_into(dir / "existing.xlsx");
}

// Book1.xlsx is chosen in create mode, then chkSStype is ticked; in open mode no file is chosen,
// so PROCESS asks for a spreadsheet instead of writing.
TEST_F(Window, ExistingModeWithoutAChosenFileAsksForOne) {
  remember(season());
  start();
  dialogs.files = {(work() / "Book1.xlsx").string()};
  click("cmdOpenSS");
  click_check("chkSStype");  // the button stays disabled: no file can be chosen any more
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_EQ(dialogs.last(), "message  You MUST select a spreadsheet");
}

TEST_F(Window, SchemesAreSavedClickedAndDeleted) {
  start();
  const auto file = work() / colours::kSchemeFileName;
  // A colour and a font picked, then saved under a name.
  dialogs.colours = {255};
  click("cmdHdrColor");
  EXPECT_EQ(window->settings().header.interior, 255u);
  EXPECT_EQ(window->settings().header.letters, 16777215u);  // the "Text" colour stays
  EXPECT_EQ(control<QLineEdit>("txtBckgrnd")->palette().color(QPalette::Base), QColor(255, 0, 0));
  // The choice is name, two flags and size; in the saved line they appear as
  // "Courier",#FALSE#,#TRUE#,10.5, keeping the flags' order.
  dialogs.fonts = {app::FontChoice{"Courier", false, true, 10.5}};
  click_check("chkFont");
  EXPECT_EQ(window->settings().font_name, "Courier");
  EXPECT_EQ(window->settings().font_size, 10.5);
  dialogs.inputs = {std::string("Red")};
  click("cmdSaveColors");
  EXPECT_EQ(dialogs.last(), "input Name Color Scheme [Color Scheme Save] X");
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Red");
  // The new scheme is appended after the default line; strings are quoted, flags written as
  // #TRUE#/#FALSE#, and each line ends with CRLF.
  const std::string red_line = "\"Red\",255,16767449,12320767,16767449,12320767,16777215,0,0,0,0,\"Courier\",#FALSE#,#TRUE#,10.5";
  EXPECT_EQ(fixture::slurp(file), colours::default_scheme_line() + "\r\n" + red_line + "\r\n");
  EXPECT_EQ(entries("List2").size(), 2);
  // A name with a comma is refused and nothing changes.
  dialogs.inputs = {std::string("Blue, dark")};
  click("cmdSaveColors");
  EXPECT_NE(dialogs.last().find("cannot hold a comma"), std::string::npos);
  EXPECT_EQ(entries("List2").size(), 2);
  // Clicking the default entry puts it in force.
  pick("List2", "DEFAULT");
  EXPECT_EQ(label("Label9"), "Loaded Scheme is DEFAULT");
  EXPECT_EQ(window->settings().header.interior, 16711680u);
  EXPECT_EQ(window->settings().font_name, "Tahoma");
  // Answering No leaves the list, the file and the scheme in force as they were.
  const std::string both = fixture::slurp(file);
  dialogs.answers = {app::Answer::No};
  double_click("List2", "DEFAULT");
  EXPECT_EQ(dialogs.last(), "ask Delete this color scheme DEFAULT? [Delete Color]");
  EXPECT_EQ(entries("List2").size(), 2);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is DEFAULT");
  EXPECT_EQ(fixture::slurp(file), both);
  // Yes deletes; deleting the last one leaves an empty file and list.
  dialogs.answers = {app::Answer::Yes};
  double_click("List2", "DEFAULT");
  EXPECT_EQ(entries("List2"), QStringList{"Red,255,16767449,12320767,16767449,12320767,16777215,0,0,0,0,Courier,False,True,10.5"});
  EXPECT_EQ(fixture::slurp(file), red_line + "\r\n");
  dialogs.answers = {app::Answer::Yes};
  double_click("List2", "Red");
  EXPECT_TRUE(entries("List2").isEmpty());
  EXPECT_EQ(fixture::slurp(file), "");
  // The next start writes the default line again.
  start();
  EXPECT_EQ(fixture::slurp(file), colours::default_scheme_line() + "\r\n");
}

// The charts box survives a restart without being added to the scheme file, which still holds only
// the default line; with it ticked, the written sheet carries a line chart, read back by a
// separate Python script.
TEST_F(Window, ChartsBoxIsKeptAndGivesEachSheetItsChart) {
  remember(season());
  start();
  EXPECT_EQ(control<QCheckBox>("chkCharts")->text(), "Charts");
  EXPECT_FALSE(control<QCheckBox>("chkCharts")->isChecked());
  click_check("chkCharts");
  start();  // the next start has it as it was left
  EXPECT_TRUE(control<QCheckBox>("chkCharts")->isChecked());
  EXPECT_EQ(fixture::slurp(work() / colours::kSchemeFileName), colours::default_scheme_line() + "\r\n");
  dialogs.files = {(work() / "Book1.xlsx").string()};
  click("cmdOpenSS");
  double_click("List1", "1 ");
  pick("List1", "Doe");
  click("cmdProcess");
  const auto charts = readers::python("charts_dump.py", {(work() / "Book1.xlsx").string()}).text;
  EXPECT_NE(charts.find("chart (NYB) Doe, John|LineChart Doe, John"), std::string::npos) << charts;
}

// Each picker cancelled with nullopt, or given a font whose name holds a comma, leaves the
// settings as they were before.
TEST_F(Window, CancelledPickersChangeNothing) {
  start();
  const auto before = window->settings();
  dialogs.colours = {std::nullopt};
  click("cmdOppLetters");
  dialogs.fonts = {std::nullopt};
  click_check("chkFont");
  dialogs.fonts = {app::FontChoice{"Odd, Font", true, false, 9}};
  click_check("chkFont");
  EXPECT_NE(dialogs.last().find("cannot hold a comma"), std::string::npos);
  EXPECT_EQ(window->settings().opponent.letters, before.opponent.letters);
  EXPECT_EQ(window->settings().font_name, before.font_name);
  EXPECT_EQ(window->settings().font_size, before.font_size);
}

// A lock file next to the workbook marks it as open in another program; its comma-separated fields
// give the name, host and time that the refusal quotes.
TEST_F(Window, AWorkbookOpenElsewhereIsRefusedWhenChosenOrPressedAndTheRetryWritesTheChosenFile) {
  remember(season());
  const auto book = dir / "existing.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {book.string()}).status, 0);
  const std::string before = fixture::slurp(book);
  // The lock name is ".~lock." then the workbook's file name then "#", in the workbook's own
  // folder.
  const auto lock = dir / ".~lock.existing.xlsx#";
  const std::string holder = ",alice,deskhost,13.12.2026 09:00,file:///home/alice/.config/libreoffice/4;";
  const std::string in_use = book.string() + ": is open in another program: its lock file " + lock.string() +
                             " was made by alice on deskhost since 13.12.2026 09:00";
  fixture::write_bytes(lock, holder);
  start();
  // The width is taken now so the long stop message can be shown not to widen the window.
  const int width = window->width();
  click_check("chkSStype");
  // Chosen while another program has it: refused at once, and nothing is chosen.
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  EXPECT_EQ(dialogs.last().rfind("warning " + in_use, 0), 0u) << dialogs.last();
  EXPECT_FALSE(control<QPushButton>("cmdProcess")->isEnabled());
  EXPECT_EQ(label("lblWorkbook"), "No workbook chosen");
  // Chosen once it is closed there; opened there again before PROCESS: refused, naming its holder.
  std::filesystem::remove(lock);
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  // The lock returns between choosing and PROCESS, so the check must be made again at write time,
  // not only at the choice.
  fixture::write_bytes(lock, holder);
  pick("List1", "1 ");
  click("cmdProcess");
  const std::string said = dialogs.last();
  // At write time the dialog is an error; at the choice it was a warning.
  EXPECT_EQ(said.rfind("error " + in_use, 0), 0u) << said;
  // Events are processed so the status label can lay out and cut its text before it is read.
  QApplication::processEvents();
  auto* status = control<app::CutLabel>("lblStatus");
  // message() keeps the full text after "Stopped: "; text() is the shown form, ended by an
  // ellipsis U+2026 when the message does not fit.
  EXPECT_EQ(status->message().toStdString(), "Stopped: " + said.substr(std::string("error ").size()));
  EXPECT_EQ(status->toolTip(), status->message());
  EXPECT_TRUE(status->text().endsWith(QChar(0x2026))) << status->text().toStdString();  // cut short to fit
  EXPECT_EQ(window->width(), width);
  // The window's minimum size hint stays within the width it had, so the long message cannot force
  // it wider.
  EXPECT_LE(window->minimumSizeHint().width(), width);
  // The refused write left the workbook's bytes exactly as they were before.
  EXPECT_EQ(fixture::slurp(book), before);
  // Closed there again: the retry writes the workbook chosen, and no other.
  std::filesystem::remove(lock);
  // No new choice is made: the retry uses the workbook still chosen, and no Book1.xlsx appears in
  // the working folder.
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  EXPECT_NE(readers::openpyxl_dump(book).fact("sheets Intro|(NYB)").find("Doe, John"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(work() / "Book1.xlsx"));
}

// --version and --help run with every display variable unset, so they must work without a display;
// an unknown argument exits with status 2 and names itself on stderr.
TEST(WindowProgram, HelpAndVersionNeedNoDisplayAndOtherArgumentsAreRefused) {
  const std::string gui = fixture::program("gamelog-gui");
  const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  const auto version = readers::run(no_display + gui + " --version");
  // WEXITSTATUS takes the exit code out of the wait status that run returns.
  EXPECT_EQ(WEXITSTATUS(version.status), 0) << version.text;
  EXPECT_EQ(version.text, "gamelog-gui 0.1.0\n");
  const auto help = readers::run(no_display + gui + " --help");
  EXPECT_EQ(WEXITSTATUS(help.status), 0) << help.text;
  EXPECT_EQ(help.text.rfind("usage: gamelog-gui [--grab PICTURE.png]", 0), 0u) << help.text;
  // 2>&1 merges stderr into the captured text so the refusal line can be found in it.
  const auto bogus = readers::run("QT_QPA_PLATFORM=offscreen " + gui + " --bogus 2>&1");
  EXPECT_EQ(WEXITSTATUS(bogus.status), 2) << bogus.text;
  EXPECT_NE(bogus.text.find("gamelog-gui: unknown argument --bogus\n"), std::string::npos) << bogus.text;
}
