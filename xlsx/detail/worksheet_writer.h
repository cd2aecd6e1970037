#pragma once
// The XML of a worksheet part, written in one pass in the element order the
// spreadsheet programs insist on. Texts are written inline, so an existing
// workbook's shared strings are never touched.
#include <string>
#include <string_view>

#include "xlsx/detail/sheet_xfs.h"
#include "xlsx/worksheet.h"

namespace xlsx {

// xfs: the sheet's styles as the styles part's indexes, resolved beforehand.
// drawing: the sheet has a drawing (its charts), its relationship rId1.
// tab_colour: the sheet's tabColor element, or "" for none.
// The XML takes the place of what out held (whose room is used again).
void worksheet_xml(std::string& out, const Worksheet& ws, const SheetXfs& xfs, bool tab_selected, bool drawing = false,
                   const std::string& tab_colour = "");

// The tabColor element of a sheet's XML, as we write it (unprefixed, its
// colour attributes only), or "" when it has none.
std::string tab_colour_of(std::string_view sheet_xml);

}  // namespace xlsx
