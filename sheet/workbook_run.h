#pragma once
// A run of players into one workbook: the workbook taken (waiting for
// another run that holds it), each player's sheets written, the workbook
// saved, and what was done said as both fronts say it.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "run/player_run.h"
#include "sheet/process.h"
#include "sheet/session.h"

namespace sheet {

// The players run into one workbook and the sheets they left in it.
class WorkbookRun {
 public:
  WorkbookRun(xlsx::Workbook& wb, ProcessListener& listener) : wb_(wb), listener_(listener) {}

  // Runs one player; index and total number him for the listener.
  void run(Session& session, const colours::ColourSettings& colours, bool charts, const run::RunInputs& who, int index,
           int total);
  // Saves the workbook when it holds sheets of this run (and, unless
  // all_or_nothing, even when a player failed), announces its sheets, and says what was done.
  ProcessSummary finish(bool all_or_nothing);

  ProcessSummary& summary() { return summary_; }

 private:
  xlsx::Workbook& wb_;
  ProcessListener& listener_;
  ProcessSummary summary_;
  uint64_t skipped_teams_ = 0, replaced_ = 0;
  run::SheetOwners owners_;           // every sheet written, by its name's key, with its player
  std::vector<std::string> written_;  // their names, in the order first written
};

// How long a run waits for another run that holds the workbook's lock.
constexpr std::chrono::seconds kLockPatience{120};

// The workbook at path, opened when it exists, else a new one (or, to
// replace it, a new one that takes its place); its lock held until it is
// saved or dropped. A wait for another run is told to the listener.
xlsx::Workbook take_workbook(const std::filesystem::path& path, bool replace, ProcessListener& listener);

// What a cancelled run says of its workbook.
std::string cancelled_text(const std::filesystem::path& workbook);

// What a run left out or met on the side, one line each, as both fronts say
// it: "skipped ..." for each record left out, then the warnings.
std::vector<std::string> summary_notes(const ProcessSummary& summary);

// What a run wrote into the workbook, as both fronts say it: "Wrote 3 sheets
// to BOOK", or that none were and the workbook is unchanged or was not made.
std::string written_text(const ProcessSummary& summary, const std::filesystem::path& book);

}  // namespace sheet
