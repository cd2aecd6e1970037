#pragma once
// A player's page: his title block, and for each of his sheets the chart of
// his to-date rates, the game log, the splits and the post-season, each a
// table whose cells show what the sheet's show.
#include <string>
#include <vector>

#include "web/page_frame.h"
#include "web/sheet_view.h"

namespace web {

// "pitching" or "hitting": what a sheet's CSV file and anchors are named by.
const char* sheet_word(const SheetView& sheet);

// The CSV file of one of the player's sheets, beside his page.
std::string csv_file_name(const std::string& stem, const SheetView& sheet);

// The page of the player whose files are named by stem, from his sheets.
std::string player_page(const PageFrame& frame, const std::string& stem, const std::vector<SheetView>& sheets);

// A table of rows under captions, in a box of its own that scrolls; id names
// its caption, css_class its kind ("sortable" among them: its rows sort by a
// column). label_col: the column whose cells head their rows (-1: none),
// each a link where links has one for its row.
struct TableLayout {
  std::string id, caption, css_class;
  int label_col = -1;
};
void append_table(std::string& out, const TableLayout& table, const std::vector<std::string>& captions, size_t first_to_date,
                  const std::vector<ShownRow>& rows, const std::vector<std::string>& row_classes = {},
                  const std::vector<std::string>& links = {});

}  // namespace web
