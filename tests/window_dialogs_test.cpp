// The dialogs the window shows, as the user meets them: the font dialog
// gives back what was left alone unchanged, message boxes carry the
// program's name and the icon that fits, and what could not be read is said.
#include "tests/window_fixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "app/font_dialog.h"
#include "app/qt_dialogs.h"
#include "colours/scheme_file.h"

namespace {

using window_test::Window;

// Runs act on the modal dialog that the call opens, once it shows.
void when_shown(std::function<void(QWidget*)> act) {
  // A zero-delay singleShot runs once the event loop turns, which first happens inside the modal
  // dialog's own loop. So the action must be queued before the blocking call that opens the
  // dialog.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    // A failed ASSERT here only returns from this lambda, as gtest's ASSERT leaves the function it
    // is in.
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

void press_ok(QWidget* dialog) {
  // OK is clicked through the dialog's button box, as a user would click it, rather than by
  // calling accept.
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

}  // namespace

TEST(FontDialog, OkWithNothingTouchedGivesBackTheFontInForceEvenWhenItIsNotInstalled) {
  app::QtDialogs dialogs(nullptr);
  // The cases cover an installed font, a name no system has with a half-point size, and a size of
  // 300. Each must come back exactly as given.
  for (const app::FontChoice& initial : {app::FontChoice{"Tahoma", true, false, 8},
                                         app::FontChoice{"No Such Font Anywhere", false, true, 10.5},
                                         app::FontChoice{"Tahoma", true, true, 300}}) {
    when_shown(press_ok);
    const auto chosen = dialogs.font(initial);
    ASSERT_TRUE(chosen.has_value()) << initial.name;
    EXPECT_EQ(chosen->name, initial.name);
    EXPECT_EQ(chosen->bold, initial.bold);
    EXPECT_EQ(chosen->italic, initial.italic);
    EXPECT_EQ(chosen->size, initial.size);
  }
}

TEST(FontDialog, TheUserChangesOnlyWhatHeTouchesAndMayTypeAHalfPointSize) {
  app::QtDialogs dialogs(nullptr);
  // Selecting all before typing makes 10.5 replace the size rather than add to it.
  when_shown([](QWidget* dialog) {
    auto* size = dialog->findChild<QDoubleSpinBox*>("fontSize");
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, "10.5");
    QTest::mouseClick(dialog->findChild<QCheckBox*>("fontItalic"), Qt::LeftButton, {}, QPoint(4, 4));
    press_ok(dialog);
  });
  const auto chosen = dialogs.font({"Tahoma", true, false, 8});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->name, "Tahoma");
  EXPECT_TRUE(chosen->bold);
  EXPECT_TRUE(chosen->italic);
  EXPECT_EQ(chosen->size, 10.5);

  when_shown([](QWidget* dialog) {
    auto* name = dialog->findChild<QComboBox*>("fontName");
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), "Courier");
    // Cancel, pressed with Space, discards the typed font name, so font gives nothing.
    QTest::keyClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::Key_Space);
  });
  EXPECT_FALSE(dialogs.font({"Tahoma", true, false, 8}).has_value());
}

TEST(MessageBoxes, CarryTheProgramsNameAndTheIconThatFits) {
  app::QtDialogs dialogs(nullptr);
  struct Case {
    std::function<void()> show;
    QMessageBox::Icon icon;
  };
  // Each kind of message must show the program's name as its title and its own icon: information,
  // warning or critical.
  const Case cases[] = {
      {[&] { dialogs.message("This player has no stats", {}); }, QMessageBox::Information},
      {[&] { dialogs.warning("A scheme name cannot hold a comma"); }, QMessageBox::Warning},
      {[&] { dialogs.error("Book1.xlsx: is read-only"); }, QMessageBox::Critical},
  };
  for (const Case& c : cases) {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    when_shown([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      icon = box->icon();
      // Accepting closes the box, so c.show returns and the next case can run.
      box->accept();
    });
    c.show();
    EXPECT_EQ(title, "Talvex Game Log");
    EXPECT_EQ(icon, c.icon);
  }
}

// The name box is wide enough for its title beside the title bar's buttons,
// and gives back what was typed, or nothing when cancelled.
TEST(InputBox, ShowsItsTitleAndPromptWholeAndGivesBackTheAnswer) {
  app::QtDialogs dialogs(nullptr);
  int width = 0, title_width = 0, buttons = 0;
  when_shown([&](QWidget* dialog) {
    width = dialog->width();
    // The buttons' width is the 16-pixel icon plus three 46-pixel buttons, scaled by the bar's
    // height over 16. A bar 16 pixels high needs 154 pixels.
    const QFontMetrics bar(QApplication::font("QMdiSubWindowTitleBar"));
    title_width = bar.horizontalAdvance(dialog->windowTitle());
    // the window menu's icon and three buttons, as Windows 10 draws them at 9 points (46 pixels each)
    buttons = (16 + 3 * 46) * bar.height() / 16;
    auto* edit = dialog->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, "Night Game");
    press_ok(dialog);
  });
  EXPECT_EQ(dialogs.input("Name Color Scheme", "Color Scheme Save", "X"), std::optional<std::string>("Night Game"));
  // The dialog must be at least as wide as the title plus those buttons, so the title is not cut.
  EXPECT_GE(width, title_width + buttons) << "title " << title_width << ", buttons " << buttons;
  // Escape cancels, so input gives nullopt.
  when_shown([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialogs.input("Name Color Scheme", "Color Scheme Save", "X"), std::nullopt);
}

TEST_F(Window, UnreadableSchemeLinesAreNamedInTheStatusLineAtStart) {
  std::ofstream(work() / colours::kSchemeFileName, std::ios::binary)
      << colours::default_scheme_line() << "\r\n"
      << "\"Half\",1,2,3\r\n"
      << colours::default_scheme_line() << "\r\n"
      << "\"Bad\",x,2,3,4,5,6,7,8,9,10,\"Arial\",#TRUE#,#FALSE#,8\r\n";
  start();
  EXPECT_EQ(entries("List2").size(), 2);
  const std::string said = control<app::CutLabel>("lblStatus")->message().toStdString();
  EXPECT_EQ(said.rfind("STAT_COLORS.TXT: line 2 could not be read (", 0), 0u) << said;
  EXPECT_NE(said.find("; line 4 could not be read ("), std::string::npos) << said;
  EXPECT_NE(said.find("those schemes are not in the list"), std::string::npos) << said;
}
