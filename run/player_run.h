#pragma once
// One player's run: his sheet, or for a pitcher who also bats his pitching and
// hitting sheets, written into the workbook.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "run/run_inputs.h"
#include "stats/sheet_kind.h"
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

// The rows of a filled sheet: the header, the last game of the regular
// season (the header's row when there is none), the last rows of the months
// and of all splits under it (home, away, months, opponents), and the
// post-season's rows (first_post 0: none).
struct SheetRows {
  int header = 3;
  int last_log = 3;
  int last_month = 5;
  int last_split = 3;
  int first_post = 0;
  int last = 3;  // the sheet's last row
};

// One sheet of a player built in memory, as his run writes it into a workbook
// before the closing steps (borders, fonts, widths).
struct BuiltSheet {
  const stats::SheetKind* kind;
  const xlsx::Worksheet* ws;  // named as in a workbook of its own
  SheetRows rows;
};

// The player's sheets built on worksheets of their own (styles interned in
// styles), each given to take while it lives; the result as
// Write_Player_Sheet's, but no sheet is renamed for another player's.
RunResult Build_Player_Sheets(const SeasonData& season, const colours::ColourSettings& colours, const RunInputs& who,
                              xlsx::StyleTable& styles, const std::function<void(const BuiltSheet&)>& take);

}  // namespace run
