// The workbook choice in the window: the file the user named is the file
// written, a workbook that could not be written leaves the choice open, and
// the status line says only what is true.
#include "tests/window_fixture.h"

#include <sys/stat.h>

#include "tests/external_readers.h"

namespace {

using window_test::Window;

}  // namespace

TEST_F(Window, CreateWorkbookOntoAFileTheUserChoseToReplaceWritesThatFile) {
  remember(season());
  const auto book = work() / "Stats.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {book.string()}).status, 0);
  start();
  dialogs.files = {book.string()};  // the save dialog asked whether to replace it, and the user said yes
  click("cmdOpenSS");
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  EXPECT_EQ(readers::openpyxl_dump(book).fact("sheets (NYB)"), "Doe, John");  // a new workbook in its place
  EXPECT_FALSE(std::filesystem::exists(work() / "Book1.xlsx"));
  // The next press adds to the workbook written, as to any workbook taken.
  pick("List1", "2 ");
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  EXPECT_EQ(readers::openpyxl_dump(book).fact("sheets (NYB)"), "Doe, John|(BOS) Bean, Bo");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work()), std::filesystem::directory_iterator()), 3)
      << "only the workbook, LastDir.txt and the schemes";
}

TEST_F(Window, AReadOnlyWorkbookIsRefusedWhenChosenAndWhenItBecameSoAfterwardsTheChoiceStays) {
  const auto book = dir / "shared.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {book.string()}).status, 0);
  const std::string before = fixture::slurp(book);
  start();
  window->findChild<app::FolderList*>("Dir1")->set_path(QString::fromStdString(season().string()));
  click_check("chkSStype");
  ASSERT_EQ(::chmod(book.c_str(), 0444), 0);
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  EXPECT_EQ(dialogs.last(), "warning " + book.string() + ": is read-only");
  EXPECT_EQ(label("lblWorkbook"), "No workbook chosen");
  EXPECT_FALSE(control<QPushButton>("cmdProcess")->isEnabled());
  // Chosen while it could be written, made read-only before PROCESS.
  ASSERT_EQ(::chmod(book.c_str(), 0644), 0);
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  ASSERT_EQ(::chmod(book.c_str(), 0444), 0);
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_EQ(dialogs.last(), "error " + book.string() + ": is read-only");
  EXPECT_EQ(fixture::slurp(book), before);
  EXPECT_EQ(fixture::slurp(work() / "LastDir.txt"), season().string() + "\r\n");  // PROCESS started
  EXPECT_EQ(label("lblWorkbook"), "Workbook: shared.xlsx");
  // Writable again: the next press writes the workbook chosen.
  ASSERT_EQ(::chmod(book.c_str(), 0644), 0);
  click("cmdProcess");
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  // Another can be chosen at any time, and is written.
  write_team_one_into(dir / "other.xlsx");
}

TEST_F(Window, ANamedNewWorkbookIsWrittenAgainAfterARunThatAnotherProgramsLockRefused) {
  remember(season());
  start();
  const auto book = dir / "Season Stats.xlsx";
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  pick("List1", "1 ");
  click("cmdProcess");
  ASSERT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  const auto lock = dir / ".~lock.Season Stats.xlsx#";
  for (const std::string& holder : {std::string(",bob,otherhost,13.12.2026 10:00,file:///home/bob/.config/libreoffice/4;"),
                                   std::string("Bob Spreadsheet,bob,otherhost,13.12.2026 10:05,")}) {
    fixture::write_bytes(lock, holder);
    pick("List1", "2 ");
    click("cmdProcess");
    EXPECT_NE(dialogs.last().find("is open in another program: its lock file " + lock.string()), std::string::npos)
        << dialogs.last();
    std::filesystem::remove(lock);
    click("cmdProcess");
    EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  }
  EXPECT_EQ(readers::openpyxl_dump(book).fact("sheets (NYB)"), "Doe, John|(BOS) Bean, Bo");
  for (const auto& e : std::filesystem::directory_iterator(work())) {
    EXPECT_EQ(e.path().extension() == ".xlsx", false) << e.path() << ": a workbook nobody named";
  }
}
