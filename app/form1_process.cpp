// The workbook choice and the PROCESS command.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/qt_text.h"
#include "text/number_text.h"
#include "sheet/process.h"
#include "xlsx/package.h"
#include "platform/path_text.h"

namespace app {
namespace {

constexpr const char* kPickAWorkbook = " You have to pick a workbook ";
constexpr const char* kWorkbookFilter = "(*.xls;*.xlsx) Excel Workbooks|*.xls;*.xlsx";
constexpr const char* kNewWorkbookFilter = "Excel Workbook|*.xlsx";

// The progress of a team run in the status line, repainted as each player starts.
class ProgressListener : public sheet::ProcessListener {
 public:
  ProgressListener(QProgressBar& bar, StatusLine& status) : bar_(bar), status_(status) {}
  void player_started(int index, int total, const std::string& player) override {
    bar_.setRange(0, total);
    bar_.setValue(index - 1);
    status_.show_message(qs(player));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  void sheet_written(const std::string&) override {}
  void waiting(const std::string& message) override {
    status_.show_message(qs(message));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  void player_failed(const std::string& player, const std::string& reason) override {
    left_out.push_back(player + ": " + reason);
  }
  std::vector<std::string> left_out;

 private:
  QProgressBar& bar_;
  StatusLine& status_;
};

std::string summary_text(const sheet::ProcessSummary& s, const std::filesystem::path& book,
                         const std::vector<std::string>& left_out) {
  std::error_code ec;
  std::string line = s.saved ? "Wrote " + std::to_string(s.sheets) + (s.sheets == 1 ? " sheet" : " sheets") + " to " +
                                   platform::utf8_of(book)
                     : std::filesystem::exists(book, ec) ? "No sheets written; " + platform::utf8_of(book) + " is unchanged"
                                                         : "No sheets written; no workbook was created";
  if (!left_out.empty()) line += "; left out: ";
  for (size_t i = 0; i < left_out.size(); ++i) line += (i ? "; " : "") + left_out[i];
  return line;
}

}  // namespace

void Form1::chkSStype_Click() {
  choice_.existing = chkSStype->isChecked();
  if (choice_.existing) {
    cmdOpenSS->setText("Open Workbook");
  } else {
    cmdOpenSS->setText("Create Workbook");
    choice_.ready = false;
  }
}

void Form1::cmdOpenSS_Click() {
  if (chkSStype->isChecked()) {
    const auto chosen = platform::path_of(dialogs_.open_file(kWorkbookFilter));
    if (chosen.empty()) return dialogs_.message(kPickAWorkbook);
    // A file that can never be written is refused now, and another can be chosen.
    if (const std::string why = xlsx::Package::refusal(chosen); !why.empty()) return dialogs_.warning(why);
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
    choice_.new_book = chosen;
    choice_.replace = std::filesystem::exists(chosen, ec);  // the save dialog asked, and the user said replace it
    choice_.ready = false;
  }
  workbook_chosen();
}

void Form1::cmdProcess_Click() {
  if (chkSStype->isChecked() && choice_.file_name.empty()) return dialogs_.message(" You MUST select a spreadsheet");
  const QListWidgetItem* item = selected_entry(List1);
  if (!item) return;  // nothing selected in the list: nothing to do
  sheet::WorkbookTarget target;
  try {
    target = sheet::workbook_for_process(choice_);
  } catch (const sheet::ProcessError& e) {
    workbook_refused();
    return dialogs_.error(e.what());
  }
  if (target.path.empty()) return dialogs_.message(kPickAWorkbook);
  run_process(text(item->text()), target);
}

void Form1::run_process(const std::string& entry, const sheet::WorkbookTarget& target) {
  sheet::ProcessRequest request{season_folder(), season_.player_team, std::nullopt, target.path,
                                schemes_.settings, work_dir_, chkCharts->isChecked(), target.replace};
  if (chkSelect->isChecked()) {
    const auto hash = entry.find('#');
    const auto number = hash == std::string::npos ? std::nullopt : text::parse_number<int>(entry.substr(hash + 1));
    if (!number) return;
    request.player = *number;
  } else {
    const auto team = text::parse_number<int>(std::string_view(entry).substr(0, entry.find(' ')));
    if (!team) return;
    request.team = season_.player_team = *team;
  }
  set_busy(true);
  ProgressListener progress(*prgProcess, *lblStatus);
  try {
    const auto summary = sheet::run_process(request, season_.tables, progress);
    set_busy(false);
    lblStatus->show_message(qs(summary_text(summary, target.path, progress.left_out)));
    if (summary.saved) {
      choice_.replace = false;  // the workbook there is this window's now: the next press adds to it
      last_written_ = target.path;
      cmdShowWorkbook->setEnabled(true);
    }
    if (request.player && summary.without_stats) {
      for (int i = 0; i < 200; ++i) dialogs_.beep();
      dialogs_.message("This player has no stats");
    }
  } catch (const std::exception& e) {  // the workbook is as it was
    set_busy(false);
    if (dynamic_cast<const xlsx::WorkbookError*>(&e)) workbook_refused();
    lblStatus->show_message(qs("Stopped: " + std::string(e.what())));
    dialogs_.error(e.what());
  }
}

// A workbook that could not be opened or saved was no choice: another can be made.
void Form1::workbook_refused() {
  choice_.ready = false;
  cmdOpenSS->setEnabled(true);
}

// While PROCESS runs: the busy pointer, and the controls that took input
// take none (clicks queued meanwhile reach disabled controls and are dropped).
void Form1::set_busy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w->isEnabled() && w != prgProcess && w != lblStatus) {
        w->setEnabled(false);
        disabled_while_busy_.push_back(w);
      }
    }
    lblStatus->show_message({});
  } else {
    for (QWidget* w : disabled_while_busy_) w->setEnabled(true);
    disabled_while_busy_.clear();
    QApplication::restoreOverrideCursor();
  }
  prgProcess->setVisible(busy);
}

}  // namespace app
