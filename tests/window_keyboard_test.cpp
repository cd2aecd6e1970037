// The window for a keyboard user: Tab goes down the columns, the lists act
// on what is selected and never on the row that merely has the focus, and
// Return, Delete, Space and the Alt shortcuts do what a click does.
#include "tests/window_fixture.h"

#include "colours/scheme_file.h"
#include "tests/external_readers.h"

namespace {

using window_test::Window;

const std::string kRedLine = "\"Red\",255,16767449,12320767,16767449,12320767,16777215,0,0,0,0,\"Courier\",#FALSE#,#TRUE#,10.5";

// Two schemes in the file: DEFAULT first, Red last (the one put in force at start).
void write_two_schemes(const std::filesystem::path& work) {
  std::ofstream(work / colours::kSchemeFileName, std::ios::binary)
      << colours::default_scheme_line() << "\r\n" << kRedLine << "\r\n";
}

}  // namespace

TEST_F(Window, TabGoesDownTheColumnsAndTheFocusAloneNeitherRunsNorChangesAnything) {
  remember(season());
  write_two_schemes(work());
  start();
  activate();
  dialogs.files = {(work() / "Book1.xlsx").string()};
  click("cmdOpenSS");
  dialogs.colours = {65280};
  click("cmdHdrColor");  // a pick that is not saved
  control<QWidget>("Drive1")->setFocus();
  QStringList order;
  do {
    order << focus_name();
    press(Qt::Key_Tab);
  } while (focus_name() != "Drive1" && order.size() < 40);
  // Disabled controls (the roster box, Show Workbook) are passed.
  EXPECT_EQ(order, (QStringList{"Drive1", "Dir1", "File1", "chkSStype", "cmdOpenSS", "chkCharts", "cmdWebPages", "chkFont", "cmdHdrColor",
                                "cmdHdrLetters", "cmdLogColor", "cmdLogLetters", "cmdHmAwColor", "cmdHmAwLetters",
                                "cmdMnthColor", "cmdMnthLetters", "cmdOppColor", "cmdOppLetters", "cmdSaveColors",
                                "List2", "cmdProcess", "List1", "cmdExit"}));
  // The scheme list had the focus: the scheme and the unsaved pick are still in force.
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Red");
  EXPECT_EQ(window->settings().header.interior, 65280u);
  // The team list had the focus, and so a current row, but nothing is selected: PROCESS writes
  // nothing and says what to choose, from the keyboard as from the mouse.
  const auto asked = dialogs.asked.size();
  control<QWidget>("List1")->setFocus();
  press_mnemonic(Qt::Key_P);
  EXPECT_EQ(label("lblStatus"), "Choose a team, or a player of the roster");
  control<app::CutLabel>("lblStatus")->show_message({});
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus"), "Choose a team, or a player of the roster");
  EXPECT_FALSE(std::filesystem::exists(work() / "Book1.xlsx"));
  EXPECT_EQ(dialogs.asked.size(), asked) << dialogs.last();
}

TEST_F(Window, AfterAltPTheFocusIsBackInTheListWithItsSelectionAndReturnPressesTheFocusedButton) {
  remember(season());
  start();
  activate();
  // Return on a focused button presses it, as Space does.
  dialogs.files = {(work() / "Book1.xlsx").string()};
  control<QWidget>("cmdOpenSS")->setFocus();
  press(Qt::Key_Return);
  QTest::qWait(300);  // a pressed button clicks itself a moment later
  EXPECT_EQ(dialogs.last(), "save " + (work() / "Book1.xlsx").string());
  EXPECT_EQ(label("lblWorkbook"), "Workbook: Book1.xlsx");
  dialogs.inputs = {std::string("Kept")};
  control<QWidget>("cmdSaveColors")->setFocus();
  press(Qt::Key_Enter);
  QTest::qWait(300);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Kept");
  // A team chosen with the arrow keys (the first Down makes the second team current), written with
  // Alt+P: the focus is back in the list, the team still selected.
  control<QWidget>("List1")->setFocus();
  press(Qt::Key_Down);
  press_mnemonic(Qt::Key_P);
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + (work() / "Book1.xlsx").string());
  EXPECT_EQ(focus_name(), "List1");
  ASSERT_NE(app::selected_entry(control<QListWidget>("List1")), nullptr);
  EXPECT_EQ(app::selected_entry(control<QListWidget>("List1"))->text(), "2 Boston Beans");
  // So the next keys act there: Up selects the team above, Return opens its roster.
  press(Qt::Key_Up);
  press(Qt::Key_Return);
  EXPECT_EQ(entries("List1"), (QStringList{"Doe, John #10001", "Idle, Ian #10002"}));
}

TEST_F(Window, AKeyboardAloneChoosesARosterAPlayerAndAScheme) {
  remember(season());
  write_two_schemes(work());
  start();
  activate();
  // Space on the focused box toggles it, as a click does.
  control<QWidget>("chkSStype")->setFocus();
  press(Qt::Key_Space);
  EXPECT_TRUE(control<QCheckBox>("chkSStype")->isChecked());
  EXPECT_EQ(control<QPushButton>("cmdOpenSS")->text(), "Open Workbook");
  press(Qt::Key_Space);
  EXPECT_EQ(control<QPushButton>("cmdOpenSS")->text(), "Create Workbook");
  dialogs.files = {(work() / "Book1.xlsx").string()};
  press(Qt::Key_Tab);
  EXPECT_EQ(focus_name(), "cmdOpenSS");
  press(Qt::Key_Space);
  EXPECT_EQ(dialogs.last(), "save " + (work() / "Book1.xlsx").string());
  // Arrow keys move the selection in the scheme list, and the selected scheme is put in force.
  control<QWidget>("List2")->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Red");
  press(Qt::Key_Up);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is DEFAULT");
  EXPECT_EQ(window->settings().header.interior, 16711680u);
  // Delete on the selected scheme offers to delete it.
  dialogs.answers = {app::Answer::No};
  press(Qt::Key_Delete);
  EXPECT_EQ(dialogs.last(), "ask Delete this color scheme DEFAULT? [Delete Color]");
  EXPECT_EQ(entries("List2").size(), 2);
  // Return on a team opens its roster; an arrow selects a player; Alt+P writes him.
  control<QWidget>("List1")->setFocus();
  press(Qt::Key_Return);
  EXPECT_EQ(entries("List1"), (QStringList{"Doe, John #10001", "Idle, Ian #10002"}));
  EXPECT_TRUE(control<QCheckBox>("chkSelect")->isChecked());
  press(Qt::Key_Down);
  ASSERT_NE(app::selected_entry(control<QListWidget>("List1")), nullptr);
  EXPECT_EQ(app::selected_entry(control<QListWidget>("List1"))->text(), "Doe, John #10001");
  press(Qt::Key_Return);  // in player mode Return, like a double click, does nothing
  EXPECT_EQ(entries("List1").size(), 2);
  press_mnemonic(Qt::Key_P);
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + (work() / "Book1.xlsx").string());
  EXPECT_EQ(readers::openpyxl_dump(work() / "Book1.xlsx").fact("sheets (NYB)"), "Doe, John");
}

TEST_F(Window, TheSampleBoxesTakeNeitherFocusNorTyping) {
  start();
  for (const char* name : {"txtFont", "txtBckgrnd", "txtLogColor", "txtHmAwColor", "txtMnthColor", "txtOppColor"}) {
    auto* box = control<QLineEdit>(name);
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << name;
    const QString before = box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "typed");
    EXPECT_EQ(box->text(), before) << name;
  }
}
