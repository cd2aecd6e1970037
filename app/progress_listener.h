#pragma once
// The run as the window shows it, for PROCESS and the web pages alike.
#include <QApplication>
#include <QProgressBar>
#include <string>
#include <vector>

#include "app/cut_label.h"
#include "app/qt_text.h"
#include "sheet/process.h"
#include "sheet/session.h"
#include "sheet/workbook_run.h"

namespace app {

// The run as the window shows it: each player in the status line and the
// progress bar, a wait for another run said there too; between them the
// window answers its user, so that Cancel, Escape and closing it are heard.
class ProgressListener : public sheet::ProcessListener {
 public:
  ProgressListener(QProgressBar& bar, CutLabel& status, const bool& cancel) : bar_(bar), status_(status), cancel_(cancel) {}
  void player_started(int index, int total, const std::string& player) override {
    bar_.setRange(0, total);
    bar_.setValue(index - 1);
    status_.show_message(qs(player));
    QApplication::processEvents();
  }
  void sheet_written(const std::string&) override {}
  void waiting(const std::string& message) override {
    status_.show_message(qs(message));
    QApplication::processEvents();
  }
  void player_failed(const std::string& player, const std::string& reason) override {
    left_out.push_back("left out " + player + ": " + reason);
  }
  bool cancelled() override {
    QApplication::processEvents();
    return cancel_;
  }
  std::vector<std::string> left_out;

 private:
  QProgressBar& bar_;
  CutLabel& status_;
  const bool& cancel_;
};

// What the run left out or met on the side, one line each, as the command line says it.
inline std::vector<std::string> notes_of(const sheet::ProcessSummary& s, const std::vector<std::string>& left_out) {
  std::vector<std::string> notes = left_out;
  for (auto& note : sheet::summary_notes(s)) notes.push_back(std::move(note));
  return notes;
}

}  // namespace app
