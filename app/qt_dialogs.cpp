#include "app/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QUrl>

#include "app/font_dialog.h"
#include "app/qt_text.h"
#include "platform/desktop.h"

#include <algorithm>

namespace app {
namespace {

// "(*.xls;*.xlsx) Excel Workbooks|*.xls;*.xlsx" as Qt spells a filter:
// "(*.xls;*.xlsx) Excel Workbooks (*.xls *.xlsx)".
QString qt_filter(const std::string& filter) {
  const auto bar = filter.find('|');
  if (bar == std::string::npos) return qs(filter);
  QString patterns = qs(filter.substr(bar + 1));
  patterns.replace(';', ' ');
  return qs(filter.substr(0, bar)) + " (" + patterns + ")";
}

// The title of a message box that has none of its own.
constexpr const char* kProgramName = "Talvex Game Log";

QString title_or_default(const std::string& title) { return qs(title.empty() ? std::string(kProgramName) : title); }

// A message box with an OK button and the icon given.
void show_box(QWidget* parent, QMessageBox::Icon icon, const std::string& title, const std::string& text) {
  QMessageBox box(icon, title_or_default(title), qs(text), QMessageBox::Ok, parent);
  box.exec();
}

// A width at which a small dialog's title bar shows its title whole: the
// title in the title bar's font, and room for the window menu's icon and the
// three buttons beside it (on Windows 10 each 46 pixels wide at 9 points: a
// dozen of the font's line heights in all).
int width_for_title(const QWidget& dialog) {
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  return title.horizontalAdvance(dialog.windowTitle()) + 12 * title.height();
}

}  // namespace

std::string QtDialogs::open_file(const std::string& filter) {
  return text(QFileDialog::getOpenFileName(parent_, {}, {}, qt_filter(filter)));
}

std::string QtDialogs::save_file(const std::string& proposed, const std::string& filter) {
  QFileDialog dialog(parent_, {}, qs(proposed), qt_filter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("xlsx");
  dialog.selectFile(qs(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return text(dialog.selectedFiles().front());
}

std::string QtDialogs::choose_folder(const std::string& proposed, const std::string& title) {
  return text(QFileDialog::getExistingDirectory(parent_, qs(title), qs(proposed)));
}

std::optional<uint32_t> QtDialogs::colour(uint32_t initial) {
  const QColor c = QColorDialog::getColor(from_bgr(initial), parent_);
  if (!c.isValid()) return std::nullopt;
  return to_bgr(c);
}

std::optional<FontChoice> QtDialogs::font(const FontChoice& initial) {
  FontDialog dialog(initial, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

void QtDialogs::message(const std::string& text, const std::string& title) {
  show_box(parent_, QMessageBox::Information, title, text);
}

void QtDialogs::warning(const std::string& text) { show_box(parent_, QMessageBox::Warning, {}, text); }

void QtDialogs::error(const std::string& text) { show_box(parent_, QMessageBox::Critical, {}, text); }

Answer QtDialogs::ask(const std::string& text, const std::string& title) {
  switch (QMessageBox::question(parent_, title_or_default(title), qs(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& proposed) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(qs(title));
  dialog.setLabelText(qs(prompt));
  dialog.setTextValue(qs(proposed));
  dialog.resize(std::max(dialog.sizeHint().width(), width_for_title(dialog)), dialog.sizeHint().height());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return text(dialog.textValue());
}

void QtDialogs::beep() { QApplication::beep(); }

bool QtDialogs::open_in_desktop(const std::string& path) {
  const QString file = qs(path);
  const QString type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
  const QString extension = "." + QFileInfo(file).suffix();
  if (platform::program_opening(text(extension), text(type)).empty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace app
