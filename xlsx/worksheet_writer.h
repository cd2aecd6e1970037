#pragma once
// The XML of a worksheet part, written in one pass in the element order the
// spreadsheet programs insist on. Texts are written inline, so an existing
// workbook's shared strings are never touched.
#include <string>
#include <string_view>

#include "xlsx/style.h"
#include "xlsx/styles_part.h"
#include "xlsx/worksheet.h"

namespace xlsx {

// table is the style table the sheet's cells refer to; the effective styles of
// cells in formatted columns are added to it.
// drawing: the sheet has a drawing (its charts), its relationship rId1.
// tab_colour: the sheet's tabColor element, or "" for none.
std::string worksheet_xml(const Worksheet& ws, StyleTable& table, StylesPart& styles, bool tab_selected,
                          bool drawing = false, const std::string& tab_colour = "");

// The tabColor element of a sheet's XML, as we write it (unprefixed, its
// colour attributes only), or "" when it has none.
std::string tab_colour_of(std::string_view sheet_xml);

}  // namespace xlsx
