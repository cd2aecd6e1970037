#pragma once
// Estimated sizes of shown text, in the spreadsheet's units: column widths in
// widths of the default font's digit, row heights in points.
#include <string_view>

#include "xlsx/style.h"

namespace xlsx {

// The column width that shows text in font, with the cell's padding.
double column_width(std::string_view text, const Font& font, const Font& default_font);

// The height in points of a row whose largest font is font_size.
double row_height(double font_size);

}  // namespace xlsx
