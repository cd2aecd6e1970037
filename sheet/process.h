#pragma once
// The PROCESS command: the sheets of one player, or of every player of a
// team, written into an existing workbook or a new one.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "season/season_tables.h"

namespace xlsx {
class Worksheet;
}  // namespace xlsx

namespace sheet {

// A request that cannot be carried out: not a season folder, unknown team or player.
class ProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user cancelled the run (while it waited for the workbook, or between
// players): nothing was saved, and the workbook is as it was.
class ProcessCancelled : public ProcessError {
 public:
  using ProcessError::ProcessError;
};

struct ProcessRequest {
  std::filesystem::path season_dir;
  int team = 0;
  std::optional<int> player = std::nullopt;  // the number after "#" in his roster entry; none: the whole team
  std::filesystem::path workbook;  // opened when it exists, created otherwise
  colours::ColourSettings colours;
  std::filesystem::path remember_in = {};  // the folder of "LastDir.txt", which keeps the season folder; none when empty
  bool charts = false;  // each sheet also gets a chart of its to-date rates
  bool replace = false;  // a new workbook takes the place of the file there (the user chose to replace it)
};

constexpr const char* kLastDirFileName = "LastDir.txt";

// The working folder keeps LastDir.txt and the scheme file, so it may not be a
// season folder, which is only ever read: why it may not be used, or "".
std::string season_working_folder_refusal(const std::filesystem::path& work_dir);

class ProcessListener {
 public:
  virtual ~ProcessListener() = default;
  // A league run starts each team (its team-list entry), index from 1.
  virtual void team_started(int /*index*/, int /*total*/, const std::string& /*team*/) {}
  // Each player as his run starts; index from 1 of the whole run's total.
  virtual void player_started(int index, int total, const std::string& player) = 0;
  // Each sheet the saved workbook holds, once it is saved.
  virtual void sheet_written(const std::string& sheet) = 0;
  virtual void player_failed(const std::string& player, const std::string& reason) = 0;
  // The run waits for another that is writing the workbook (once, as it starts waiting).
  virtual void waiting(const std::string& /*message*/) {}
  // Each sheet as it is finished, while its cells are still in memory.
  virtual void sheet_finished(const xlsx::Worksheet&) {}
  // Asked while the run waits for the workbook and before each player: true
  // ends the run with ProcessCancelled, saving nothing.
  virtual bool cancelled() { return false; }
};

struct ProcessSummary {
  int players = 0;
  int sheets = 0;  // the sheets the saved workbook holds from this run
  int without_stats = 0;
  int failed = 0;
  bool saved = false;
  std::vector<std::string> skipped;   // records and players left out, one line each
  std::vector<std::string> warnings;  // what went wrong on the side, one line each
};

// Failures of the workbook, its temporary storage, the disk or memory are
// thrown and leave the workbook as it was; so does a one-player run whose
// player fails.
ProcessSummary run_process(const ProcessRequest& request, season::SeasonTables& tables, ProcessListener& listener);

}  // namespace sheet
