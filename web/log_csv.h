#pragma once
// A sheet's game log as a CSV file (RFC 4180): its header row, then the
// regular season's and the post-season's game rows, each cell as the sheet
// shows it.
#include <string>

#include "web/sheet_view.h"

namespace web {

std::string log_csv(const SheetView& sheet);

}  // namespace web
