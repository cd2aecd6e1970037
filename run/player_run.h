#pragma once
// One player's run: his sheet, or for a pitcher who also bats his pitching and
// hitting sheets, written into the workbook.
#include <map>
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "run/run_inputs.h"
#include "xlsx/workbook.h"

namespace run {

enum class RunStatus { Written, NoStats, Failed };

struct RunResult {
  RunStatus status = RunStatus::Written;
  std::vector<std::string> sheets;  // the sheets written, by name
  std::string failure;              // why a sheet could not be built
  uint64_t skipped_records = 0;     // his game records naming a team outside 0..60
  uint64_t replaced_records = 0;    // his game-2 records replaced by a later one of the same date
  std::vector<std::string> renamed;  // sheets given a name of their own, the one they would have being taken, one line each
};

// The sheets a run of several players has written so far, by their names'
// case-free key (xlsx::sheet_name_key), with the player (PLAYERIDX) whose each is.
using SheetOwners = std::map<std::string, int>;

// A sheet that his counts cannot make (a rate without its base) is taken out
// again (an earlier sheet of its name stays), and the result says why; sheets
// finished before it stay. Failures of the workbook, its storage or memory are
// thrown: they end the whole run.
// charts: each sheet also gets a line chart of its to-date rates.
// A sheet whose name is that of another player's sheet in owners (two long
// names cut to the same 31 characters) gets his number in its name instead of
// replacing that sheet ("(ALD) Name-10234").
RunResult Write_Player_Sheet(xlsx::Workbook& wb, const SeasonData& season, const colours::ColourSettings& colours,
                             const RunInputs& who, bool charts = false, const SheetOwners& owners = {});

}  // namespace run
