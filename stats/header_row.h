#pragma once
// The header row of a game log: the captions of a hitting sheet (A to AL) or
// a pitching sheet (A to AP), and the pitching sheet's column formats.
#include "stats/sheet_rows.h"

namespace stats {

// Writes the captions on the row after at.row and stays on it.
void write_header(SheetCursor& at);

}  // namespace stats
