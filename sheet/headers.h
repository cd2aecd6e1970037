#pragma once
// The header row of a game log: the captions of a hitting sheet (A to AL) or
// a pitching sheet (A to AP), and the pitching sheet's column formats.
#include "stats/sheet_rows.h"

namespace sheet {

// Writes the captions on the row after at.row and stays on it.
void write_header(stats::SheetCursor& at);

}  // namespace sheet
