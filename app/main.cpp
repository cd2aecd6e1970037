// gamelog-gui: the window. With --grab PNG it shows the roster of the first
// team of the remembered season, saves a picture of the window and ends.
#include <QApplication>
#include <QIcon>
#include <QListWidget>

#include <filesystem>
#include <iostream>

#include "app/form1.h"
#include "app/qt_dialogs.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  platform::start_program();
  QApplication application(argc, argv);
  // The window manager's class names the desktop entry, so that docks and
  // task bars show the program's own icon beside its window.
  QApplication::setApplicationName("gamelog");
  QGuiApplication::setDesktopFileName("gamelog");
  QApplication::setWindowIcon(QIcon(":/gamelog.png"));
  app::QtDialogs dialogs(nullptr);
  app::Form1 window(dialogs, std::filesystem::current_path());
  window.Form_Load();
  const QStringList args = QApplication::arguments();
  const auto grab = args.indexOf("--grab");
  if (grab > 0 && grab + 1 < args.size()) {
    auto* teams = window.findChild<QListWidget*>("List1");
    if (teams->count() > 0) {
      teams->setCurrentRow(0);
      window.List1_DblClick();
      teams->setCurrentRow(0);
    }
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(args[grab + 1])) {
      std::cerr << "gamelog-gui: cannot write " << args[grab + 1].toStdString() << "\n";
      return 1;
    }
    return 0;
  }
  window.show();
  return QApplication::exec();
}
