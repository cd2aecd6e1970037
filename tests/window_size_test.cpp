// The window at any size: at its smallest every caption, sample and team
// name is whole, and the three columns share the width 3 : 4 : 4.
#include "tests/window_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

namespace {

using window_test::Window;

// What of a control's text does not fit it; "" when all of it shows.
std::string cut_short(const QWidget* w) {
  // Each kind of control is measured against its own font; the first kind that matches decides the
  // result, and a widget of any other kind, or a list other than List1, yields "".
  const QFontMetrics fm = w->fontMetrics();
  const std::string name = w->objectName().toStdString();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || label->objectName() == "lblStatus") return "";  // the status line is cut on purpose
    // A wrapping label fits when its height is at least the height Qt computes for its text at its
    // present width; a label that does not wrap is measured line by line below.
    if (label->wordWrap()) {
      return label->height() >= label->heightForWidth(label->width()) ? "" : name + " lacks lines";
    }
    for (const QString& line : label->text().split('\n')) {
      if (fm.horizontalAdvance(line) > label->contentsRect().width()) return name + " cut: " + line.toStdString();
    }
    return "";
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
    return box->width() >= box->sizeHint().width() ? "" : name + " narrower than its caption";
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    return button->width() >= button->minimumSizeHint().width() ? "" : name + " narrower than its caption";
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // The room for an edit's text is its width less a frame on each side and 4 more pixels: a box
    // 120 wide with a 2-pixel frame leaves 112 for the text's advance.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    return edit->width() - 2 * frame - 4 >= fm.horizontalAdvance(edit->text()) ? "" : name + " shows part of " +
                                                                                        edit->text().toStdString();
  }
  // Entries are compared with the viewport, which leaves out the frame and any scroll bar.
  if (const auto* list = qobject_cast<const QListWidget*>(w); list && list->objectName() == "List1") {
    for (int i = 0; i < list->count(); ++i) {
      if (fm.horizontalAdvance(list->item(i)->text()) > list->viewport()->width()) {
        return name + " cuts " + list->item(i)->text().toStdString();
      }
    }
  }
  return "";
}

}  // namespace

TEST_F(Window, AtEverySizeEveryCaptionIsWholeAndTheColumnsKeepTheirShares) {
  remember(season());
  start();
  dialogs.files = {(work() / "Book1.xlsx").string()};
  click("cmdOpenSS");
  // The smallest size must fit a 1024 by 700 screen, with the workbook chosen so its label holds a
  // name.
  const QSize smallest = window->minimumSize();
  EXPECT_LE(smallest.width(), 1024);
  EXPECT_LE(smallest.height(), 700);
  for (const char* stage : {"teams", "roster"}) {
    if (std::string(stage) == "roster") double_click("List1", "2 ");
    // A request of 1x1 is clamped to the minimum size, so the messages report the size the window
    // actually took rather than the one asked for.
    for (const QSize size : {QSize(1, 1), QSize(900, 560), QSize(1600, 1000)}) {
      window->resize(size);
      QApplication::processEvents();
      const QSize now = window->size();
      EXPECT_GE(now.width(), window->minimumWidth());
      for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        EXPECT_EQ(cut_short(w), "") << stage << " at " << now.width() << "x" << now.height();
      }
      std::vector<int> widths;
      for (const char* column : {"leftColumn", "middleColumn", "rightColumn"}) {
        widths.push_back(control<QWidget>(column)->width());
      }
      // The shares 3 : 4 : 4 add to 11, with a tolerance of 1.5% of the total: at 1100 pixels the
      // left column must be 300, give or take about 16.
      const double total = widths[0] + widths[1] + widths[2];
      EXPECT_NEAR(widths[0] / total, 3.0 / 11, 0.015) << stage << " at " << now.width();
      EXPECT_NEAR(widths[1] / total, 4.0 / 11, 0.015) << stage << " at " << now.width();
      EXPECT_NEAR(widths[2] / total, 4.0 / 11, 0.015) << stage << " at " << now.width();
    }
  }
}

TEST_F(Window, NeverLargerThanTheScreenWhoseSmallerSizeItScrollsIntoWithEveryControlReachable) {
  remember(season());
  start();
  QApplication::processEvents();
  const QRect area = window->screen()->availableGeometry();
  auto* scroller = control<QScrollArea>("scroller");
  // This screen is smaller than all the columns need: the window fits it, and they scroll.
  ASSERT_GT(scroller->widget()->minimumWidth(), area.width());
  EXPECT_LE(window->frameGeometry().width(), area.width());
  EXPECT_LE(window->frameGeometry().height(), area.height());
  EXPECT_LE(window->minimumWidth(), area.width());
  EXPECT_LE(window->minimumHeight(), area.height());
  // Asking for twice the screen must leave the scroller working; the check only demands a range
  // that is not negative.
  window->resize(area.size() * 2);  // asked for more than the screen, as a window manager may
  EXPECT_TRUE(scroller->horizontalScrollBar()->maximum() >= 0);
  window->resize(window->minimumSize());
  QApplication::processEvents();
  // At the minimum size the content is wider than the viewport, so there must be somewhere to
  // scroll to.
  EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
  // Each control can be scrolled into view and used there: the workbook button, and EXIT's neighbours.
  for (const char* name : {"Drive1", "cmdOpenSS", "cmdOppLetters", "cmdProcess", "List1", "cmdExit", "chkCharts"}) {
    auto* w = control<QWidget>(name);
    scroller->ensureWidgetVisible(w, 0, 0);
    QApplication::processEvents();
    // With zero margins, the control's whole rectangle, mapped into viewport coordinates, must lie
    // inside the viewport.
    const QRect shown(w->mapTo(scroller->viewport(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(shown)) << name;
  }
  scroller->ensureWidgetVisible(control<QWidget>("cmdOpenSS"), 0, 0);
  // An empty name answers the save dialog as closed; the check is only that the click reached
  // cmdOpenSS after it was scrolled into view.
  dialogs.files = {""};
  click("cmdOpenSS");
  EXPECT_EQ(dialogs.asked.front().rfind("save ", 0), 0u);
}

TEST_F(Window, EntriesCutShortShowTheirWholeTextInATooltipAndNoListScrollsSideways) {
  fixture::SeasonBuilder s;
  // Wide letters in the fourth team's city and nickname make its entry overflow the team list at
  // the minimum size.
  s.teams[3].city = "WWWWWWWWWWWWWWWW";
  s.teams[3].nickname = "MMMMMMMMMMMMMMMM";
  s.write(season());
  const auto long_folder = dir / "A season folder whose name is far longer than the folder list is wide";
  std::filesystem::create_directories(long_folder);
  remember(season());
  start();
  window->resize(window->minimumSize());
  QApplication::processEvents();
  // The tooltip shown for an entry, asked for where it is; "" when none shows.
  auto tip = [](QListWidget* list, int row) {
    // Hiding takes effect a moment later, so the loop waits up to 500 x 10 ms for the old tip to
    // go, lest it be read as the new one.
    QToolTip::hideText();  // which hides it a moment later
    for (int i = 0; i < 500 && QToolTip::isVisible(); ++i) QTest::qWait(10);
    const QRect r = list->visualItemRect(list->item(row));
    QHelpEvent ask(QEvent::ToolTip, r.center(), list->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(list->viewport(), &ask);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  auto* teams = control<QListWidget>("List1");
  const QString whole = "4 WWWWWWWWWWWWWWWW MMMMMMMMMMMMMMMM";
  ASSERT_EQ(teams->item(3)->text(), whole);
  // Without an entry wider than the viewport, the tooltip checks below would prove nothing.
  ASSERT_GT(teams->fontMetrics().horizontalAdvance(whole), teams->viewport()->width()) << "the entry fits: no test";
  EXPECT_EQ(tip(teams, 3), whole);
  EXPECT_EQ(tip(teams, 0), "");
  EXPECT_LE(teams->visualItemRect(teams->item(3)).width(), teams->viewport()->width());
  EXPECT_FALSE(teams->horizontalScrollBar()->isVisible());
  // The folder list: the parent's entry names the long folder, cut.
  auto* folders = control<app::FolderList>("Dir1");
  folders->set_path(QString::fromStdString(dir.path().string()));
  QApplication::processEvents();
  const auto found = folders->findItems(QString::fromStdString(long_folder.filename().string()), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(tip(folders, folders->row(found.front())), found.front()->text());
  EXPECT_FALSE(folders->horizontalScrollBar()->isVisible());
  // Wide enough, the team shows whole and wants no tooltip.
  window->resize(1600, 1000);
  QApplication::processEvents();
  // Only checked when the entry fits with 8 pixels to spare, since the window may not reach 1600
  // pixels wide.
  if (teams->fontMetrics().horizontalAdvance(whole) < teams->viewport()->width() - 8) {
    EXPECT_EQ(tip(teams, 3), "");
  }
  QToolTip::hideText();
}

TEST_F(Window, TheDriveBoxListsThePlacesAUserKeepsFilesAndTheArrowsMoveOnePlaceAtATime) {
  start();
  activate();
  // Each entry's data holds its path; system folders are refused both as they are and for anything
  // beneath them.
  auto* drives = control<app::DriveList>("Drive1");
  QStringList places;
  for (int i = 0; i < drives->count(); ++i) places << drives->itemData(i).toString();
  EXPECT_TRUE(places.contains("/")) << places.join(" ").toStdString();
  EXPECT_TRUE(places.contains(QDir::cleanPath(QDir::homePath()))) << places.join(" ").toStdString();
  for (const QString& p : places) {
    for (const char* system : {"/dev", "/proc", "/sys", "/run/user", "/tmp/.X11-unix", "/etc"}) {
      EXPECT_FALSE(p == system || p.startsWith(QString(system) + "/")) << p.toStdString();
    }
  }
  drives->setFocus();
  // Starting from the first place, each Down moves exactly one step, and the folder list follows
  // to that place's cleaned path.
  drives->setCurrentIndex(0);
  for (int step = 1; step < drives->count(); ++step) {
    press(Qt::Key_Down);
    EXPECT_EQ(drives->currentIndex(), step);
    EXPECT_EQ(control<app::FolderList>("Dir1")->path(), QDir::cleanPath(drives->itemData(step).toString()));
  }
  // After the loop the last place is current, so Up goes to the one before it: with 3 places, 2
  // becomes 1, and with a single place it stays at 0.
  press(Qt::Key_Up);
  EXPECT_EQ(drives->currentIndex(), std::max(0, static_cast<int>(drives->count()) - 2));
}
