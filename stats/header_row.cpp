#include "stats/header_row.h"

#include "stats/column_letters.h"

namespace stats {

void write_header(SheetCursor& at) {
  const int row = ++at.row;
  int col = 1;
  for (const auto& caption : at.kind.captions) {
    const std::string& letters = ColumnLetters().at(static_cast<size_t>(col));
    if (caption.cell_format) at.ws.range(letters + std::to_string(row)).set_number_format(caption.cell_format);
    at.ws.range(letters + std::to_string(row)).set_value(caption.text);
    if (caption.column_format) at.ws.columns(letters).set_number_format(caption.column_format);
    ++col;
  }
}

}  // namespace stats
