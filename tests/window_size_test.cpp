// The window at any size: at its smallest every caption, sample and team
// name is whole, and the three columns share the width 3 : 4 : 4.
#include "tests/window_fixture.h"

#include <QLineEdit>
#include <QStyle>

namespace {

using window_test::Window;

// What of a control's text does not fit it; "" when all of it shows.
std::string cut_short(const QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  const std::string name = w->objectName().toStdString();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || label->objectName() == "lblStatus") return "";  // the status line is cut on purpose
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
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    return edit->width() - 2 * frame - 4 >= fm.horizontalAdvance(edit->text()) ? "" : name + " shows part of " +
                                                                                        edit->text().toStdString();
  }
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
  const QSize smallest = window->minimumSize();
  EXPECT_LE(smallest.width(), 1024);
  EXPECT_LE(smallest.height(), 700);
  for (const char* stage : {"teams", "roster"}) {
    if (std::string(stage) == "roster") double_click("List1", "2 ");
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
      const double total = widths[0] + widths[1] + widths[2];
      EXPECT_NEAR(widths[0] / total, 3.0 / 11, 0.015) << stage << " at " << now.width();
      EXPECT_NEAR(widths[1] / total, 4.0 / 11, 0.015) << stage << " at " << now.width();
      EXPECT_NEAR(widths[2] / total, 4.0 / 11, 0.015) << stage << " at " << now.width();
    }
  }
}
