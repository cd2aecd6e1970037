#pragma once
// Writing rows of a sheet: the game-log and post-season rows with their
// to-date block, the summary rows of the split blocks, and their colours.
#include <cstddef>

#include "colours/colour_settings.h"
#include "xlsx/worksheet.h"
#include "stats/log_table.h"
#include "stats/sheet_kind.h"

namespace stats {

// The row being written last; every writer adds its rows below it.
struct SheetCursor {
  xlsx::Worksheet& ws;
  const SheetKind& kind;
  int row = 1;
};

// Rows first..end of the log, each with the to-date totals from row first on.
// Column B shows the game number, or the series label for post-season rows.
void write_log_rows(SheetCursor& at, const LogTable& log, size_t first, bool series_in_b,
                    const colours::ColourPair& log_colours);

// One summary row of totals on the next row: its to-date block only. Returns its row.
int write_summary_row(SheetCursor& at, const Counts& totals);

// Interior and letter colours of columns first_col..last of rows first to last.
void colour_rows(SheetCursor& at, int first, int last, int first_col, const colours::ColourPair& c);

void add(Counts& sum, const Counts& line);

}  // namespace stats
