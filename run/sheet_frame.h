#pragma once
// The frame every player sheet gets: its name, the title block, and the closing
// steps (frozen panes, border, sheet font, header colours, fitted columns).
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "run/run_inputs.h"
#include "xlsx/workbook.h"
#include "stats/sheet_rows.h"

namespace run {

// "(NYB) Doe, John", with "(P)" or "(H)" for a pitcher who also bats; numbered,
// with his number before that ("(NYB) Doe, John-10234"). A name too long for a
// sheet is cut before the number and the suffix, which stay whole.
std::string sheet_name(const RunInputs& who, const season::TeamTable& teams, const char* suffix, bool numbered = false);

// A team as its players' sheets name it under theirs: "Springfield Isotopes".
std::string team_title(const season::TeamRow& team);

// The title block (rows 1 and 2): the player's name, his team's city and nickname.
void write_title_block(xlsx::Worksheet& ws, const RunInputs& who, const season::TeamTable& teams);

// Replaces an earlier sheet of the same name with a new one holding the title
// block; the new sheet is the workbook's active sheet.
xlsx::Worksheet& create_sheet(xlsx::Workbook& wb, const std::string& name, const RunInputs& who,
                               const season::TeamTable& teams);

// Freezes the panes below the header and right of the opponent column.
void freeze_panes(xlsx::Worksheet& ws);

// The to-date columns a chart of the rates draws: AVG, OBP and SLG; ERA.
std::vector<int> rate_chart_columns(const stats::SheetKind& kind);

// A line chart of the to-date rates (AVG, OBP and SLG; ERA) of the game-log
// rows 4 to last_log_row, right of the table, titled with the player and the
// season; none without game-log rows.
void add_rate_chart(xlsx::Worksheet& ws, const stats::SheetKind& kind, const RunInputs& who, int year, int last_log_row);

// Border, font, header colours and column widths over rows 1 to at.row.
void finish_sheet(stats::SheetCursor& at, const colours::ColourSettings& c);

}  // namespace run
