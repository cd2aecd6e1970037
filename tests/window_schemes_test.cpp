// The scheme list with the platform's own dialogs, answered while they are
// open: Cancel saves nothing, No deletes nothing and changes nothing in
// force, and each scheme shows as its name, its colours and its font.
#include "tests/window_fixture.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QToolTip>

#include <set>

#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "colours/scheme_file.h"
#include "colours/scheme_list.h"

namespace {

using window_test::answer;
using window_test::Window;

const std::string kGreen = "\"Green\",65280,16767449,12320767,16767449,12320767,0,0,0,0,0,\"Courier\",#FALSE#,#TRUE#,10.5";
const std::string kBlue = "\"Blue\",16711680,16777215,16777215,16777215,16777215,16777215,0,0,0,0,\"Arial\",#TRUE#,#FALSE#,9";

class RealDialogs : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    std::ofstream(file(), std::ios::binary) << colours::default_scheme_line() << "\r\n" << kGreen << "\r\n" << kBlue << "\r\n";
  }
  app::Form1& start_real() {
    window = std::make_unique<app::Form1>(real, work());
    window->Form_Load();
    window->show();
    return *window;
  }
  std::filesystem::path file() const { return work() / colours::kSchemeFileName; }
  colours::ColourSettings scheme(const std::string& line) { return *colours::parse_scheme_line(line).settings; }

  app::QtDialogs real{nullptr};
};

void press_button(QDialogButtonBox* box, QDialogButtonBox::StandardButton which) {
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(which), Qt::LeftButton);
}

TEST_F(RealDialogs, CancelOrEscapeInTheNameBoxSavesNothingAndAnEmptyNameIsRefused) {
  start_real();
  const std::string before = fixture::slurp(file());
  answer<QInputDialog>([](QInputDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  click("cmdSaveColors");
  answer<QInputDialog>([](QInputDialog* d) { press_button(d->findChild<QDialogButtonBox*>(), QDialogButtonBox::Cancel); });
  click("cmdSaveColors");
  EXPECT_EQ(fixture::slurp(file()), before);
  EXPECT_EQ(entries("List2").size(), 3);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Blue");
  // An empty name confirmed with OK: refused, and said in a box.
  QString said;
  answer<QInputDialog>([&](QInputDialog* d) {
    auto* name = d->findChild<QLineEdit*>();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    answer<QMessageBox>([&](QMessageBox* box) {
      said = box->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(name, Qt::Key_Return);
  });
  click("cmdSaveColors");
  EXPECT_EQ(said, "A scheme needs a name; the scheme was not saved");
  EXPECT_EQ(fixture::slurp(file()), before);
  EXPECT_EQ(entries("List2").size(), 3);
  // A name typed and confirmed is saved.
  answer<QInputDialog>([](QInputDialog* d) {
    auto* name = d->findChild<QLineEdit*>();
    name->selectAll();
    QTest::keyClicks(name, "Mine");
    QTest::keyClick(name, Qt::Key_Return);
  });
  click("cmdSaveColors");
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Mine");
  EXPECT_EQ(entries("List2").size(), 4);
}

TEST_F(RealDialogs, NoOrCancelToADeletionLeavesTheSchemeInForceAndTheFileAsTheyWere) {
  start_real();
  const std::string before = fixture::slurp(file());
  pick("List2", "Green");
  ASSERT_EQ(label("Label9"), "Loaded Scheme is Green");
  struct Case {
    const char* answer;
    std::function<void(QMessageBox*)> act;
  };
  const Case cases[] = {
      {"No", [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); }},
      {"Cancel", [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton); }},
      {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    QString asked;
    answer<QMessageBox>([&](QMessageBox* box) {
      asked = box->windowTitle() + ": " + box->text();
      c.act(box);
    });
    double_click("List2", "DEFAULT");
    EXPECT_EQ(asked, "Delete Color: Delete this color scheme DEFAULT?") << c.answer;
    EXPECT_EQ(label("Label9"), "Loaded Scheme is Green") << c.answer;
    EXPECT_TRUE(window->settings() == scheme(kGreen)) << c.answer;
    EXPECT_EQ(fixture::slurp(file()), before) << c.answer;
    EXPECT_EQ(entries("List2").size(), 3) << c.answer;
    ASSERT_NE(app::selected_entry(control<QListWidget>("List2")), nullptr);
    EXPECT_TRUE(app::selected_entry(control<QListWidget>("List2"))->text().startsWith("Green,")) << c.answer;
  }
  // Delete on the scheme in force, answered No: it stays in force.
  activate();
  control<QWidget>("List2")->setFocus();
  answer<QMessageBox>([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); });
  press(Qt::Key_Delete);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Green");
  EXPECT_EQ(fixture::slurp(file()), before);
  // Yes deletes it from the file and the list; the last scheme is then in force.
  answer<QMessageBox>([](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
  double_click("List2", "DEFAULT");
  EXPECT_EQ(fixture::slurp(file()), kGreen + "\r\n" + kBlue + "\r\n");
  EXPECT_EQ(entries("List2").size(), 2);
  EXPECT_EQ(label("Label9"), "Loaded Scheme is Blue");
}

// The colours (0x00BBGGRR) a row of the list shows, as drawn.
std::set<uint32_t> colours_drawn(QListWidget* list, int row) {
  const QImage image = list->viewport()->grab().toImage();
  const QRect r = list->visualItemRect(list->item(row));
  std::set<uint32_t> seen;
  const qreal ratio = image.devicePixelRatio();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) seen.insert(app::to_bgr(image.pixelColor(int(x * ratio), int(y * ratio))));
  }
  return seen;
}

TEST_F(Window, EachSchemeShowsItsNameColoursAndFontWithTheWholeLineInItsTooltip) {
  std::ofstream(work() / colours::kSchemeFileName, std::ios::binary) << colours::default_scheme_line() << "\r\n" << kGreen << "\r\n";
  start();
  auto* list = control<QListWidget>("List2");
  const QString line = "DEFAULT,16711680,16767449,12320767,16767449,12320767,16777215,0,0,0,0,Tahoma,True,False,8";
  // The entries keep the line as their text: selecting, deleting and saving are done by it.
  EXPECT_EQ(list->item(0)->text(), line);
  EXPECT_EQ(list->item(0)->toolTip(), line);
  EXPECT_EQ(list->item(0)->data(Qt::AccessibleTextRole).toString(), "DEFAULT, Tahoma 8 bold");
  EXPECT_EQ(list->item(1)->data(Qt::AccessibleTextRole).toString(), "Green, Courier 10.5 italic");
  // Each shows its five fills and its letter colours, and no more room than its name, swatches and font take.
  for (int row : {0, 1}) {
    const auto s = colours::parse_scheme_entry(list->item(row)->text().toStdString());
    const auto drawn = colours_drawn(list, row);
    for (const app::ColourRow& r : app::colour_rows()) {
      EXPECT_TRUE(drawn.count(((*s).*r.pair).interior)) << row << " " << r.label;
      EXPECT_TRUE(drawn.count(((*s).*r.pair).letters)) << row << " " << r.label;
    }
  }
  EXPECT_LT(list->sizeHintForColumn(0), list->fontMetrics().horizontalAdvance(line) / 2);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The tooltip, asked for where the entry is, holds the whole line.
  QHelpEvent ask(QEvent::ToolTip, list->visualItemRect(list->item(0)).center(),
                 list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center()));
  QApplication::sendEvent(list->viewport(), &ask);
  EXPECT_EQ(QToolTip::text(), line);
  QToolTip::hideText();
}

}  // namespace

// A scheme file that cannot be written is said once, with its cause, and the
// colours in force stay as they were.
TEST_F(Window, ASchemeThatCannotBeSavedIsSaidOnceWithItsCause) {
  std::filesystem::create_directories(work() / colours::kSchemeFileName);  // a folder where the file would be
  start();
  const auto before = window->settings();
  dialogs.inputs = {std::string("Night")};
  click("cmdSaveColors");
  const auto errors = std::count_if(dialogs.asked.begin(), dialogs.asked.end(),
                                    [](const std::string& a) { return a.starts_with("error "); });
  EXPECT_EQ(errors, 1) << dialogs.last();
  EXPECT_TRUE(dialogs.last().starts_with("error COLOR ERROR ENCOUNTERED STAT_COLORS.TXT: ")) << dialogs.last();
  EXPECT_NE(dialogs.last().find((work() / colours::kSchemeFileName).string()), std::string::npos) << dialogs.last();
  EXPECT_EQ(window->settings().name, before.name);
}

