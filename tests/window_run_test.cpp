// A PROCESS run as the user lives it: it can be left while it waits for
// another run, one press makes one run however often the button is hit,
// and the progress bar starts from nothing every time.
#include "tests/window_fixture.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

#include "xlsx/workbook_lock.h"

namespace {

using window_test::Window;

// Another run of ours holds the workbook's lock.
class HeldWorkbook : public Window {
 protected:
  // Starts the window on the season with book chosen as a new workbook, and
  // team 1 selected.
  void choose(const std::filesystem::path& book) {
    remember(season());
    start();
    activate();
    dialogs.files = {book.string()};
    click("cmdOpenSS");
    pick("List1", "1 ");
  }
  // Presses PROCESS with the lock held; once the window says it waits, does
  // act (which may end the other run: held.reset()).
  void press_while_held(const std::filesystem::path& book, const std::function<void()>& act) {
    held.emplace(xlsx::WorkbookLock::take(book));
    ASSERT_TRUE(held->held());
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (acted || label("lblStatus").indexOf("waiting for gamelog (process") != 0) return;
      acted = true;
      seen_progress = control<QProgressBar>("prgProcess")->value();
      seen_cancel_button = control<QPushButton>("cmdCancel")->isVisible();
      act();
    });
    poll.start(20);
    click("cmdProcess");
    EXPECT_TRUE(acted) << "the run never said it waits";
    EXPECT_FALSE(window->busy());
    held.reset();
  }
  std::optional<xlsx::WorkbookLock> held;
  int seen_progress = -1;
  bool seen_cancel_button = false;
};

TEST_F(HeldWorkbook, TheWaitForAnotherRunIsLeftByCancelEscapeExitOrClosingTheWindowWritingNothing) {
  struct Case {
    const char* how;
    std::function<void()> act;
    bool window_closes;
  };
  const Case cases[] = {
      {"Cancel", [this] { click("cmdCancel"); }, false},
      {"Escape", [this] { press(Qt::Key_Escape); }, false},
      {"EXIT", [this] { click("cmdExit"); }, true},
      {"Alt+X", [this] { press(Qt::Key_X, Qt::AltModifier); }, true},
      {"the window's close", [this] { window->close(); }, true},
  };
  for (const Case& c : cases) {
    const auto book = dir / (std::string(c.how) + ".xlsx");
    choose(book);
    press_while_held(book, c.act);
    QTest::qWait(400);  // a mnemonic clicks its button a moment later
    EXPECT_TRUE(seen_cancel_button) << c.how;
    EXPECT_FALSE(std::filesystem::exists(book)) << c.how;
    EXPECT_EQ(window->isVisible(), !c.window_closes) << c.how;
    if (c.window_closes) continue;
    EXPECT_EQ(label("lblStatus").toStdString(), "Cancelled; nothing was written, and " + book.string() + " is as it was")
        << c.how;
    EXPECT_FALSE(control<QPushButton>("cmdCancel")->isVisible());
    EXPECT_TRUE(control<QPushButton>("cmdProcess")->isEnabled());
    // Nothing of the choice changed: the next press writes the workbook.
    click("cmdProcess");
    EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string()) << c.how;
  }
}

TEST_F(HeldWorkbook, PressesDuringARunStartNoOtherAndTheProgressStartsFromNothing) {
  const auto book = dir / "Once.xlsx";
  choose(book);
  pick("List1", "2 ");
  click("cmdProcess");  // a run that ends with its bar full
  ASSERT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  pick("List1", "1 ");
  QSignalSpy runs(control<QPushButton>("cmdProcess"), &QPushButton::clicked);
  press_while_held(book, [&] {
    // Hit again, with the mouse and with Alt+P, while the first run waits; then the other run ends.
    click("cmdProcess");
    click("cmdProcess");
    press(Qt::Key_P, Qt::AltModifier);
    QTest::qWait(300);
    held.reset();
  });
  EXPECT_EQ(seen_progress, 0);
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  QTest::qWait(300);
  EXPECT_EQ(runs.count(), 1);
  EXPECT_EQ(readers::openpyxl_dump(book).fact("sheets (BOS)"), "Bean, Bo|(NYB) Doe, John");
}

}  // namespace
