// The workbook choice and the PROCESS command.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/folder_pickers.h"
#include "app/form1.h"
#include "app/progress_listener.h"
#include "app/qt_text.h"
#include "text/number_text.h"
#include "sheet/process.h"
#include "sheet/session.h"
#include "xlsx/workbook.h"
#include "platform/path_text.h"
#include "sheet/workbook_run.h"

namespace app {
namespace {

constexpr const char* kPickAWorkbook = " You have to pick a workbook ";
constexpr const char* kWorkbookFilter = "(*.xls;*.xlsx) Excel Workbooks|*.xls;*.xlsx";
constexpr const char* kNewWorkbookFilter = "Excel Workbook|*.xlsx";
constexpr const char* kChooseAnEntry = "Choose a team, or a player of the roster";

// Controls that take the user's input (and so none while a run is going).
bool takes_input(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QComboBox*>(w);
}

}  // namespace

std::string joined(const std::vector<std::string>& lines, const std::string& between) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? between : "") + lines[i];
  return out;
}

void Form1::chkSStype_Click() {
  choice_.existing = chkSStype->isChecked();
  cmdOpenSS->setText(choice_.existing ? "Open Workbook" : "Create Workbook");
  show_workbook();
}

void Form1::cmdOpenSS_Click() {
  if (run_.busy) return;
  if (chkSStype->isChecked()) {
    const auto chosen = platform::path_of(dialogs_.open_file(kWorkbookFilter));
    if (chosen.empty()) return dialogs_.message(kPickAWorkbook);
    // A file that cannot be written now is refused now, and another can be chosen.
    if (const std::string why = xlsx::Workbook::refusal(chosen); !why.empty()) return dialogs_.warning(why);
    choice_.file_name = chosen;
  } else {
    std::filesystem::path proposed;
    try {
      proposed = sheet::next_free_book(work_dir_);
    } catch (const sheet::ProcessError& e) {  // the dialog then proposes the folder alone
      proposed = work_dir_ / "";
      lblStatus->show_message(qs(std::string(e.what())));
    }
    const auto chosen = platform::path_of(dialogs_.save_file(platform::utf8_of(proposed), kNewWorkbookFilter));
    if (chosen.empty()) return dialogs_.message(kPickAWorkbook);
    std::error_code ec;
    const bool replace = std::filesystem::exists(chosen, ec);  // the save dialog asked, and the user said replace it
    if (const std::string why = xlsx::Workbook::refusal(chosen, true); replace && !why.empty()) {
      return dialogs_.warning(why);
    }
    choice_.new_book = chosen;
    choice_.replace = replace;
    choice_.written = false;
  }
  workbook_chosen();
}

void Form1::workbook_chosen() {
  if (!chkSelect->isChecked()) Label2->setText(kTeamInstructions);
  List1->setEnabled(true);
  cmdProcess->setEnabled(true);
  show_workbook();
}

// The workbook the next PROCESS writes, by name; its whole path in the tooltip.
void Form1::show_workbook() {
  const auto& book = choice_.existing ? choice_.file_name : choice_.new_book;
  if (book.empty()) return lblWorkbook->show_message("No workbook chosen");
  lblWorkbook->show_message(qs("Workbook: " + platform::utf8_of(book.filename())), qs(book));
}

void Form1::cmdProcess_Click() {
  if (run_.busy) return;  // one run at a time
  if (chkSStype->isChecked() && choice_.file_name.empty()) return dialogs_.message(" You MUST select a spreadsheet");
  const QListWidgetItem* item = selected_entry(List1);
  if (!item) return lblStatus->show_message(kChooseAnEntry);
  if (season_folder_vanished()) return;
  sheet::WorkbookTarget target;
  try {
    target = sheet::workbook_for_process(choice_);
  } catch (const sheet::ProcessError& e) {
    lblStatus->show_message(qs("Stopped: " + std::string(e.what())));
    return dialogs_.error(e.what());
  }
  if (target.path.empty()) return dialogs_.message(kPickAWorkbook);
  run_process(text(item->text()), target);
}

void Form1::run_process(const std::string& entry, const sheet::WorkbookTarget& target) {
  sheet::ProcessRequest request{.season_dir = season_folder(),
                                .team = season_.player_team,
                                .workbook = target.path,
                                .colours = schemes_.settings,
                                .remember_in = settings_.state,
                                .charts = chkCharts->isChecked(),
                                .replace = target.replace};
  if (chkSelect->isChecked()) {
    const auto hash = entry.find('#');
    const auto number = hash == std::string::npos ? std::nullopt : text::parse_number<int>(entry.substr(hash + 1));
    if (!number) return;
    request.player = *number;
  } else {
    const auto team = season::team_of_entry(entry);
    if (!team) return;
    request.team = season_.player_team = *team;
  }
  sheet::ProcessSummary summary;
  run_with_progress([&](ProgressListener& progress) { summary = sheet::run_process(request, season_.tables, progress); },
                    [&](const ProgressListener& progress) {
                      if (summary.saved) {
                        sheet::workbook_saved(choice_, target);
                        last_written_ = target.path;
                        cmdShowWorkbook->setEnabled(true);
                      }
                      show_outcome(sheet::written_text(summary, target.path), notes_of(summary, progress.left_out),
                                   summary.saved);
                      if (request.player && summary.without_stats) {
                        for (int i = 0; i < 200; ++i) dialogs_.beep();
                        dialogs_.message("This player has no stats");
                      }
                    });
  if (run_.close) close();
}

// The outcome in the status line, what was left out or met on the side after
// it and, whole, in its tooltip; where nothing could be written, in a box too.
void Form1::show_outcome(const std::string& line, const std::vector<std::string>& notes, bool written) {
  if (notes.empty()) return lblStatus->show_message(qs(line));
  lblStatus->show_message(qs(line + "; " + joined(notes, "; ")), qs(line + "\n" + joined(notes, "\n")));
  if (!written) dialogs_.warning(line + "\n\n" + joined(notes, "\n"));
}

void Form1::run_with_progress(const std::function<void(ProgressListener&)>& run,
                              const std::function<void(const ProgressListener&)>& then) {
  set_busy(true);
  ProgressListener progress(*prgProcess, *lblStatus, run_.cancel);
  try {
    run(progress);
    set_busy(false);
    then(progress);
  } catch (const sheet::ProcessCancelled& e) {  // the user's own doing: said, not alarmed
    if (run_.busy) set_busy(false);
    lblStatus->show_message(qs(std::string(e.what())));
  } catch (const std::exception& e) {  // what it was writing is as it was
    if (run_.busy) set_busy(false);
    lblStatus->show_message(qs("Stopped: " + std::string(e.what())));
    dialogs_.error(e.what());
  }
}

// While PROCESS runs: the busy pointer, Cancel, and the controls that take
// input take none, but for EXIT, which cancels the run and then ends.
void Form1::set_busy(bool busy) {
  if (busy) {
    run_ = RunState{true, false, false, {}, QApplication::focusWidget()};
    QApplication::setOverrideCursor(Qt::BusyCursor);
    for (QWidget* w : findChildren<QWidget*>()) {
      if (takes_input(w) && w->isEnabled() && w != cmdCancel && w != cmdExit) {
        w->setEnabled(false);
        run_.disabled.push_back(w);
      }
    }
    lblStatus->show_message({});
    prgProcess->setRange(0, 1);
    prgProcess->setValue(0);
    cmdCancel->setEnabled(true);
  } else {
    // Clicks and keys that came while it ran reach the controls still
    // disabled, and are dropped: one run a press.
    QApplication::processEvents();
    for (QWidget* w : run_.disabled) w->setEnabled(true);
    run_.disabled.clear();
    run_.busy = false;
    QApplication::restoreOverrideCursor();
  }
  prgProcess->setVisible(busy);
  cmdCancel->setVisible(busy);
  if (busy) cmdCancel->setFocus();
  if (!busy && run_.focus) run_.focus->setFocus();
}

void Form1::cmdCancel_Click() {
  if (!run_.busy) return;
  run_.cancel = true;
  lblStatus->show_message("Cancelling...");
}

void Form1::cmdExit_Click() {
  if (!run_.busy) return QApplication::quit();
  run_.cancel = run_.close = true;
}

void Form1::cmdShowWorkbook_Click() {
  const std::string book = platform::utf8_of(last_written_);
  if (dialogs_.open_in_desktop(book)) return;
  dialogs_.message("No program on this computer opens .xlsx files, so the workbook cannot be shown. It is " + book);
}

void Form1::closeEvent(QCloseEvent* event) {
  if (!run_.busy) return QWidget::closeEvent(event);
  run_.cancel = run_.close = true;  // it closes once the run has ended, having written nothing
  event->ignore();
}

// Escape cancels a run; Return presses the button that has the focus.
void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && run_.busy) return cmdCancel_Click();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); button && button->isEnabled()) {
      return button->animateClick();
    }
  }
  QWidget::keyPressEvent(event);
}

}  // namespace app
