#pragma once
// The drawing and chart parts of a sheet's charts: the drawing anchors each
// chart to the sheet's cells, each chart part draws lines from the sheet's
// ranges.
#include <string>
#include <vector>

#include "xlsx/worksheet.h"

namespace xlsx {

// xl/drawings/drawingN.xml: one anchored frame per chart; chart i is the
// drawing's relationship "rId<i+1>".
std::string drawing_xml(const std::vector<LineChart>& charts);

// xl/charts/chartN.xml for a chart of the sheet named sheet.
std::string chart_xml(const LineChart& chart, const std::string& sheet);

// A part's relationships, each to one target of one type ("drawing", "chart"), ids rId1, rId2, ...
std::string relationships_xml(const std::string& type, const std::vector<std::string>& targets);

}  // namespace xlsx
