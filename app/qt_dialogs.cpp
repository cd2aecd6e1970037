#include "app/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "app/font_dialog.h"
#include "app/qt_text.h"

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
  bool ok = false;
  const QString answer = QInputDialog::getText(parent_, qs(title), qs(prompt), QLineEdit::Normal, qs(proposed), &ok);
  if (!ok) return std::nullopt;
  return text(answer);
}

void QtDialogs::beep() { QApplication::beep(); }

void QtDialogs::open_in_desktop(const std::string& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path))); }

}  // namespace app
