#pragma once
// A player's sheet as its cells show: the title block, the header row, and
// the rows of the game log, the splits and the post-season, each cell the
// text a spreadsheet program shows in it (its number through its format).
#include <optional>
#include <string>
#include <vector>

#include "run/player_run.h"

namespace web {

struct ShownCell {
  std::string text;                   // "" for an empty cell
  std::optional<double> number = {};  // the value, for a number
};

using ShownRow = std::vector<ShownCell>;  // from column A to the sheet's last

struct SheetView {
  std::string name;           // the sheet's name
  bool pitching = false;
  std::string player, team;   // the title block: A1 and A2
  std::vector<std::string> captions;  // the header row
  size_t first_to_date = 0;   // the to-date block's first column, from 0
  std::vector<size_t> chart_columns;  // the rates a chart of the log draws, from 0
  std::vector<ShownRow> log;     // the regular season's game rows
  std::vector<ShownRow> splits;  // home, away, months, opponents: the label in column C
  size_t months = 0;             // how many of them are months'
  std::vector<ShownRow> post;    // the post-season's game rows
};

SheetView view_of(const run::BuiltSheet& sheet);

// The cells of the rows first to last of the sheet, columns A to its last.
std::vector<ShownRow> shown_rows(const xlsx::Worksheet& ws, int first, int last, int last_col);

}  // namespace web
