// gamelog-gui: the window. With --grab PNG it shows the roster of the first
// team of the remembered season, saves a picture of the window and ends.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QListWidget>
#include <QStyleFactory>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/qt_dialogs.h"
#include "platform/desktop.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace {

// The usage text, naming the folders where this user's settings are kept.
std::string usage() {
  const auto config = platform::config_home() / "gamelog", state = platform::state_home() / "gamelog";
  const std::string kept = config == state ? platform::utf8_of(config)
                                           : platform::utf8_of(state) + " and " + platform::utf8_of(config);
  return "usage: gamelog-gui [--grab PICTURE.png] [Qt's own options, such as -platform offscreen]\n"
         "       gamelog-gui --help | --version\n"
         "The window: choose a season folder, a workbook and a team or player, and press PROCESS.\n"
         "It keeps LastDir.txt, STAT_COLORS.TXT and gamelog.ini in the working folder when it holds\n"
         "either of the first two, else in " + kept + ".\n"
         "  --grab PICTURE.png  show the roster of the remembered season's first team, save a\n"
         "                      picture of the window and end\n";
}

// --help and --version are answered before any window or display is needed.
std::optional<int> answered_at_once(const std::vector<std::string>& args) {
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << usage();
      return platform::output_written("gamelog-gui") ? 0 : 1;
    }
    if (a == "--version") {
      std::cout << "gamelog-gui " << GAMELOG_VERSION << "\n";
      return platform::output_written("gamelog-gui") ? 0 : 1;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  platform::start_program();
  if (const auto status = answered_at_once(platform::arguments(argc, argv))) return *status;
  QApplication application(argc, argv);
  // On Windows, Windows' own look: its style and the font of its dialogs.
  if (QStyleFactory::keys().contains("windowsvista")) QApplication::setStyle("windowsvista");
  if (const auto font = platform::dialog_font()) {
    QFont system(QString::fromStdString(font->family));
    system.setPointSizeF(font->points);
    QApplication::setFont(system);
  }
  // What Qt did not take as its own is ours: --grab and its picture, and nothing else.
  const QStringList rest = QApplication::arguments().mid(1);
  if (!rest.isEmpty() && !(rest.size() == 2 && rest.front() == "--grab")) {
    std::cerr << "gamelog-gui: unknown argument " << rest.front().toStdString() << "\n" << usage();
    return 2;
  }
  // The window manager's class names the desktop entry, so that docks and
  // task bars show the program's own icon beside its window.
  QApplication::setApplicationName("gamelog");
  QGuiApplication::setDesktopFileName("gamelog");
  QApplication::setWindowIcon(QIcon(":/gamelog.png"));
  app::QtDialogs dialogs(nullptr);
  const auto here = std::filesystem::current_path();
  app::Form1 window(dialogs, here, sheet::settings_folders(here));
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
