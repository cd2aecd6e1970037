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

TEST_F(Window, AWorkbookThatCouldNotBeWrittenLeavesTheChoiceOpenAndTheFolderRemembered) {
  const auto book = dir / "shared.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {book.string()}).status, 0);
  ASSERT_EQ(::chmod(book.c_str(), 0444), 0);
  const std::string before = fixture::slurp(book);
  start();
  window->findChild<app::FolderList*>("Dir1")->set_path(QString::fromStdString(season().string()));
  click_check("chkSStype");
  dialogs.files = {book.string()};
  click("cmdOpenSS");
  EXPECT_FALSE(control<QPushButton>("cmdOpenSS")->isEnabled());
  pick("List1", "1 ");
  click("cmdProcess");
  EXPECT_EQ(dialogs.last(), "error " + book.string() + ": is read-only");
  EXPECT_EQ(fixture::slurp(book), before);
  EXPECT_EQ(fixture::slurp(work() / "LastDir.txt"), season().string() + "\r\n");  // PROCESS started
  // Another workbook can be chosen, and written.
  EXPECT_TRUE(control<QPushButton>("cmdOpenSS")->isEnabled());
  write_team_one_into(dir / "other.xlsx");
}
