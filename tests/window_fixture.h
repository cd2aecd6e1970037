#pragma once
// The window on the offscreen platform, started in a temporary working
// folder beside a small season, driven through its controls with real mouse
// and key events; its dialogs answer from a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

#include "app/folder_pickers.h"
#include "app/form1.h"
#include "tests/external_readers.h"
#include "tests/run_fixture.h"
#include "tests/scripted_dialogs.h"

// Qt's texts as gtest shows them in a failure.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join("|").toStdString() << '}'; }

namespace window_test {

// Answers the first modal dialog of kind D that shows from now on, once
// it is open: act is done to it.
template <class D>
void answer(std::function<void(D*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start(20);
}

using fixture::kBOS;
using fixture::kNYB;

// A season of New York (Doe bats in two games, Idle has none) and Boston.
inline void write_season(const std::filesystem::path& dir) {
  fixture::SeasonBuilder s;
  s.add_player(kNYB, 10001, 1, 501, "Doe", "John", 1);
  s.add_player(kNYB, 10002, 2, 502, "Idle", "Ian", 1);
  s.add_player(kBOS, 10003, 3, 503, "Bean", "Bo", 2);
  for (int day : {5, 6}) {
    auto& g = s.add_game(501, kNYB, 4, day, kBOS, day == 5);
    g.batting[season::B_AB] = 4;
    g.batting[season::B_H] = day == 5 ? 2 : 1;
  }
  auto& p = s.add_game(503, kBOS, 4, 5, kNYB, false);
  p.pitching[season::P_G] = 1;
  p.pitching[season::P_OUTS] = 27;
  s.write(dir);
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(work());
    write_season(season());
  }
  std::filesystem::path work() const { return dir / "work"; }
  std::filesystem::path season() const { return dir / "my, season"; }  // a comma in the folder's name

  // The window as the program starts it.
  app::Form1& start() {
    window = std::make_unique<app::Form1>(dialogs, work());
    window->Form_Load();
    window->show();
    return *window;
  }
  template <class W>
  W* control(const char* name) {
    auto* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
  void click_check(const char* box) {
    auto* b = control<QCheckBox>(box);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
  }
  QStringList entries(const char* list) {
    QStringList out;
    auto* l = control<QListWidget>(list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  // Selects the entry that begins with prefix, by a click; returns it.
  QListWidgetItem* pick(const char* list, const QString& prefix) {
    auto* l = control<QListWidget>(list);
    for (int i = 0; i < l->count(); ++i) {
      if (!l->item(i)->text().startsWith(prefix)) continue;
      l->scrollToItem(l->item(i));
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
      return l->item(i);
    }
    ADD_FAILURE() << "no entry " << prefix.toStdString() << " in " << list;
    return nullptr;
  }
  void double_click(const char* list, const QString& prefix) {
    auto* l = control<QListWidget>(list);
    QListWidgetItem* item = pick(list, prefix);
    if (!item) return;
    const QPoint at = l->visualItemRect(item).center();
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  void remember(const std::filesystem::path& folder) {
    std::ofstream(work() / "LastDir.txt", std::ios::binary) << folder.string() << "\r\n";
  }
  QString label(const char* name) { return control<QLabel>(name)->text(); }
  // Another program's workbook, chosen in the open dialog (Existing Workbook
  // being checked), and team 1 written into it.
  void write_team_one_into(const std::filesystem::path& book) {
    ASSERT_EQ(readers::python("make_existing_workbook.py", {book.string()}).status, 0);
    dialogs.files = {book.string()};
    click("cmdOpenSS");
    EXPECT_EQ(label("lblWorkbook").toStdString(), "Workbook: " + book.filename().string());
    pick("List1", "1 ");
    click("cmdProcess");
    EXPECT_EQ(label("lblStatus").toStdString(), "Wrote 1 sheet to " + book.string());
  }
  // The window made the active one, so that keys reach the control with the focus.
  void activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // A key pressed and released where the focus is.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.get(), key, modifiers);
  }
  // Alt and a button's underlined letter: the button clicks itself a moment later.
  void press_mnemonic(Qt::Key key) {
    press(key, Qt::AltModifier);
    QTest::qWait(300);
  }
  QString focus_name() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
  }

  fixture::TempDir dir;
  fixture::ScriptedDialogs dialogs;
  std::unique_ptr<app::Form1> window;
};

inline const QString kTeamInstructions =
    "You may click on a team, then click the PROCESS button for all players on that team OR\n\r"
    "You may double click a team to see the team roster";

}  // namespace window_test
