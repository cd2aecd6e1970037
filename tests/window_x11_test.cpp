// The window at a real X server: clicks and keys come from xdotool as a
// user's do, asynchronously, while the window is busy; the window manager
// frames and places it; the real program names its desktop entry and shows
// its icon.
#include "tests/window_fixture.h"

#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "tests/programs.h"
#include "xlsx/workbook_lock.h"

namespace {

using window_test::Window;

// xdotool with these arguments, its output; started now, waited for.
QString xdotool(const QStringList& args) {
  QProcess p;
  p.start("xdotool", args);
  EXPECT_TRUE(p.waitForFinished(30000)) << args.join(' ').toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The screen point (in the X server's pixels) at the middle of w, scrolled into view.
QStringList middle_of(QWidget* w) {
  w->window()->findChild<QScrollArea*>("scroller")->ensureWidgetVisible(w);
  QApplication::processEvents();
  const QPoint at = w->mapToGlobal(w->rect().center());
  const qreal ratio = w->devicePixelRatioF();
  return {QString::number(qRound(at.x() * ratio)), QString::number(qRound(at.y() * ratio))};
}

// Once ready() holds, does act, once: checked every 20 ms while events are
// answered, in a run's wait too.
void when(std::function<bool()> ready, std::function<void()> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, ready = std::move(ready), act = std::move(act)] {
    if (!ready()) return;
    poll->stop();
    poll->deleteLater();
    act();
  });
  poll->start(20);
}

// Waits, answering events, until done() or 20 s have passed.
bool wait_until(const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(10);
  return done();
}

// Waits until the window manager is done with a window: its frame unchanged
// for half a second running (or 20 s have passed).
bool settled(const QWidget& w) {
  QRect last = w.frameGeometry();
  int still = 0;
  for (int i = 0; i < 2000 && still < 50; ++i) {
    QTest::qWait(10);
    still = w.frameGeometry() == last ? still + 1 : 0;
    last = w.frameGeometry();
  }
  return still >= 50;
}

class AtXServer : public Window {
 protected:
  // The window on the season, a new workbook chosen, team 1 selected, and
  // another run holding the workbook's lock.
  void start_held(const std::filesystem::path& book) {
    remember(season());
    start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    activate();
    dialogs.files = {book.string()};
    click("cmdOpenSS");
    pick("List1", "1 ");
    held.emplace(xlsx::WorkbookLock::take(book));
  }
  bool waiting() { return label("lblStatus").startsWith("waiting for gamelog (process"); }

  std::optional<xlsx::WorkbookLock> held;
};

TEST_F(AtXServer, ClicksMadeWhileARunGoesStartNoOtherRun) {
  const auto book = dir / "Once.xlsx";
  start_held(book);
  QSignalSpy runs(control<QPushButton>("cmdProcess"), &QPushButton::clicked);
  // Three quick clicks; the first run waits for the other run until all are made.
  QProcess clicks;
  clicks.start("xdotool", QStringList{"mousemove"} + middle_of(control<QPushButton>("cmdProcess")) +
                              QStringList{"sleep", "0.2", "click", "--repeat", "3", "--delay", "80", "1"});
  bool released = false;
  when([&] { return window->busy() && clicks.state() == QProcess::NotRunning; }, [&] {
    QTest::qWait(300);
    held.reset();
    released = true;
  });
  ASSERT_TRUE(wait_until([&] { return released && !window->busy(); })) << "the first click started no run";
  QTest::qWait(500);  // clicks still queued would start a run now
  EXPECT_EQ(runs.count(), 1);
  EXPECT_FALSE(window->busy());
  EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
}

TEST_F(AtXServer, EscapeOrTheWindowManagersCloseLeaveTheWaitWritingNothing) {
  for (const char* how : {"Escape", "alt+F4"}) {
    const auto book = dir / (std::string(how) + ".xlsx");
    start_held(book);
    bool pressed = false;
    when([&] { return waiting(); }, [&] {
      xdotool({"key", "--window", QString::number(window->winId()), how});
      pressed = true;
    });
    xdotool(QStringList{"mousemove"} + middle_of(control<QPushButton>("cmdProcess")) + QStringList{"sleep", "0.2", "click", "1"});
    ASSERT_TRUE(wait_until([&] { return pressed && !window->busy(); })) << how;
    EXPECT_FALSE(std::filesystem::exists(book)) << how;
    if (std::string(how) == "Escape") {
      EXPECT_EQ(control<app::CutLabel>("lblStatus")->message().toStdString(),
                "Cancelled; nothing was written, and " + book.string() + " is as it was");
      EXPECT_TRUE(window->isVisible());
    } else {
      EXPECT_TRUE(wait_until([&] { return !window->isVisible(); })) << "the window stays after its close";
    }
    held.reset();
  }
}

TEST_F(AtXServer, TheFramedWindowFitsTheScreenAndItsColumnsScrollWhereTheScreenIsSmaller) {
  remember(season());
  start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QRect area = window->screen()->availableGeometry();
  // The window manager frames the window a moment after it shows: it must settle within the screen.
  EXPECT_TRUE(settled(*window));
  EXPECT_TRUE(wait_until([&] { return area.contains(window->frameGeometry()); }))
      << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " on " << area.width() << "x"
      << area.height();
  auto* scroller = control<QScrollArea>("scroller");
  const bool smaller = scroller->widget()->minimumWidth() > area.width();
  EXPECT_EQ(scroller->horizontalScrollBar()->maximum() > 0, smaller);
  // Maximised, as a user makes it: its contents within the screen (what frame
  // a maximised window keeps is the window manager's to draw), and its
  // buttons can be reached and clicked.
  window->showMaximized();
  EXPECT_TRUE(wait_until([&] { return window->isMaximized(); }));
  EXPECT_TRUE(settled(*window));
  const QRect inside = window->geometry();
  // At a scale of 2 odd pixels round to a logical pixel more.
  EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(inside))
      << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
  dialogs.files = {""};
  xdotool(QStringList{"mousemove"} + middle_of(control<QPushButton>("cmdOpenSS")) + QStringList{"sleep", "0.2", "click", "1"});
  EXPECT_TRUE(wait_until([&] { return !dialogs.asked.empty(); }));
}

TEST(Program, ItsWindowNamesTheDesktopEntryAndCarriesTheIcon) {
  fixture::TempDir work;
  QProcess gui;
  gui.setWorkingDirectory(QString::fromStdString(work.path().string()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(work.path().string()));  // its settings in a folder of the test's own
  gui.setProcessEnvironment(env);
  gui.start(QString::fromStdString((std::filesystem::path(GAMELOG_BIN_DIR) / "gamelog-gui").string()), {});
  ASSERT_TRUE(gui.waitForStarted());
  const QString id = xdotool({"search", "--sync", "--limit", "1", "--name", "Talvex Game Log"});
  ASSERT_FALSE(id.isEmpty());
  QProcess xprop;
  xprop.start("xprop", {"-id", id, "-f", "_NET_WM_ICON", "32c", " = $0, $1\n", "WM_CLASS", "_NET_WM_ICON"});
  ASSERT_TRUE(xprop.waitForFinished(30000));
  const QString props = QString::fromUtf8(xprop.readAllStandardOutput());
  EXPECT_TRUE(props.contains("WM_CLASS(STRING) = \"gamelog-gui\", \"gamelog\"")) << props.left(300).toStdString();
  EXPECT_TRUE(props.contains("_NET_WM_ICON(CARDINAL) = 256, 256")) << props.left(300).toStdString();
  // The desktop entry is the one the class names, and says so.
  const std::string entry = fixture::slurp(std::filesystem::path(readers::source_dir()) / "packaging/gamelog.desktop");
  EXPECT_NE(entry.find("\nStartupWMClass=gamelog\n"), std::string::npos);
  gui.terminate();
  EXPECT_TRUE(gui.waitForFinished(30000));
}

}  // namespace
