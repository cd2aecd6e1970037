#pragma once
// The chart of a log's to-date rates (AVG, OBP and SLG; ERA) game by game,
// as an SVG picture in the page, with its words for those who cannot see it.
#include <string>

#include "web/sheet_view.h"

namespace web {

// A figure holding the chart and its caption; "" for a log without games.
// id names the picture's title and description.
std::string rate_chart(const SheetView& sheet, const std::string& id);

}  // namespace web
