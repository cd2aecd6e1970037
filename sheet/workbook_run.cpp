/*
 * Runs players one at a time into one workbook, gathering counts, warnings and the names of sheets
 * first written, then saves once in finish; run must come before finish. owners_ is passed to each
 * write and gains every new sheet name with its player. The free functions take the workbook under
 * its lock and word the outcome for both fronts.
 */
#include "sheet/workbook_run.h"

#include "platform/file.h"
#include "platform/path_text.h"
#include "xlsx/sheet_name.h"
#include "xlsx/workbook.h"

namespace sheet {
namespace {

std::string describe(const run::RunInputs& who) { return who.player_name + " (#" + std::to_string(who.player_idx) + ")"; }

}  // namespace

void WorkbookRun::run(Session& session, const colours::ColourSettings& colours, bool charts,
                        const run::RunInputs& who, int index, int total) {
  // Checked before each player; earlier sheets are not saved, since the workbook is saved only in
  // finish.
  if (listener_.cancelled()) throw ProcessCancelled(cancelled_text(wb_.path()));
  listener_.player_started(index, total, who.player_name);
  const auto result = run::Write_Player_Sheet(wb_, session.data(), colours, who, charts, owners_);
  ++summary_.players;
  skipped_teams_ += result.skipped_records;
  replaced_ += result.replaced_records;
  for (const auto& line : result.renamed) summary_.warnings.push_back(line);
  for (const auto& name : result.sheets) {
    // The same player run twice (on two rosters of his team) writes his sheet again.
    if (owners_.emplace(xlsx::sheet_name_key(name), who.player_idx).second) written_.push_back(name);
  }
  if (result.status == run::RunStatus::NoStats) ++summary_.without_stats;
  if (result.status == run::RunStatus::Failed) {
    ++summary_.failed;
    listener_.player_failed(describe(who), result.failure);
  }
}

ProcessSummary WorkbookRun::finish(bool all_or_nothing) {
  // Counts summed over all players become one line each at the end.
  if (skipped_teams_) {
    summary_.skipped.push_back(std::to_string(skipped_teams_) + " game record(s) naming a team outside 0..60");
  }
  if (replaced_) {
    summary_.skipped.push_back(std::to_string(replaced_) +
                               " game record(s) of a player's second game on a date, each replaced by a later record "
                               "of that date");
  }
  // Nothing is saved when no sheet was written, or under all_or_nothing once any player failed;
  // saved stays false.
  if (written_.empty() || (all_or_nothing && summary_.failed)) return summary_;
  // The save puts a new file in the workbook's place: its other names keep the earlier one.
  if (const unsigned links = platform::other_links(wb_.path())) {
    summary_.warnings.push_back(platform::utf8_of(wb_.path()) + " has " + std::to_string(links) +
                                " other hard link(s); they keep the earlier version, the workbook under this name "
                                "is the one saved");
  }
  wb_.save();
  summary_.saved = true;
  summary_.sheets = static_cast<int>(written_.size());
  // The listener hears of the sheets only after the save.
  for (const auto& name : written_) listener_.sheet_written(name);
  return summary_;
}

std::vector<std::string> summary_notes(const ProcessSummary& summary) {
  std::vector<std::string> notes;
  for (const auto& line : summary.skipped) notes.push_back("skipped " + line);
  notes.insert(notes.end(), summary.warnings.begin(), summary.warnings.end());
  return notes;
}

std::string written_text(const ProcessSummary& summary, const std::filesystem::path& book) {
  // One saved sheet gives "Wrote 1 sheet to BOOK".
  if (summary.saved) {
    return "Wrote " + std::to_string(summary.sheets) + (summary.sheets == 1 ? " sheet" : " sheets") + " to " +
           platform::utf8_of(book);
  }
  std::error_code ec;
  // Unsaved, the wording depends on whether the file exists now.
  return std::filesystem::exists(book, ec) ? "No sheets written; " + platform::utf8_of(book) + " is unchanged"
                                           : "No sheets written; no workbook was created";
}

xlsx::Workbook take_workbook(const std::filesystem::path& path, bool replace, ProcessListener& listener) {
  const xlsx::LockWait wait{.patience = kLockPatience,
                            .waiting = [&listener](const std::string& message) { listener.waiting(message); },
                            .cancelled = [&listener] { return listener.cancelled(); }};
  try {
    return replace ? xlsx::Workbook::replace(path, wait) : xlsx::Workbook::open_or_add(path, wait);
  } catch (const xlsx::WaitCancelled&) {
    // A cancel during the lock wait is worded as a cancelled run is.
    throw ProcessCancelled(cancelled_text(path));
  }
}

std::string cancelled_text(const std::filesystem::path& workbook) {
  return "Cancelled; nothing was written, and " + platform::utf8_of(workbook) + " is as it was";
}

}  // namespace sheet
