/*
 * Builds a team's page. add_season_line files each player sheet's to-date line into the hitting or
 * pitching table. team_page then writes the heading, both tables and the players without a game,
 * between open_page and close_page.
 */
#include "web/team_page.h"

#include "web/html_text.h"
#include "web/player_page.h"

namespace web {
namespace {

// A table with no lines writes nothing. Otherwise a "Player" column goes before the to-date
// captions, and links holds each line's href in row order. The "sortable" class brings the table
// under the sort script, which sorts column 0 as text since the table is not classed "log".
void append_season_table(std::string& out, const SeasonTable& table, const char* word, const char* title) {
  if (table.lines.empty()) return;
  out += std::string("<h2 id=\"") + word + "\">" + title + "</h2>\n";
  std::vector<std::string> captions{"Player"};
  captions.insert(captions.end(), table.captions.begin(), table.captions.end());
  std::vector<ShownRow> rows;
  std::vector<std::string> links;
  for (const auto& line : table.lines) {
    ShownRow row{{line.player}};
    row.insert(row.end(), line.cells.begin(), line.cells.end());
    rows.push_back(std::move(row));
    links.push_back(line.href);
  }
  append_table(out, {std::string(word) + "-season", std::string(title) + ", the season to date", std::string("season sortable ") + word, 0},
               captions, 1, rows, {}, links);
}

}  // namespace

void add_season_line(TeamPage& team, const SheetView& sheet, const std::string& href) {
  SeasonTable& table = sheet.pitching ? team.pitching : team.hitting;
  const auto first = static_cast<std::ptrdiff_t>(sheet.first_to_date);
  // The first sheet of each kind sets the captions, and later sheets' captions are not checked
  // against them.
  if (table.captions.empty()) table.captions.assign(sheet.captions.begin() + first, sheet.captions.end());
  // A player with no game gets one empty cell per to-date caption: 20 captions with first_to_date
  // 12 give 8.
  ShownRow cells(sheet.captions.size() - sheet.first_to_date);
  if (!sheet.log.empty()) cells.assign(sheet.log.back().begin() + first, sheet.log.back().end());
  table.lines.push_back({sheet.player, href, std::move(cells)});
}

std::string team_page(const PageFrame& frame, const TeamPage& team) {
  std::string out;
  open_page(out, frame);
  out += "<h1>";
  append_escaped(out, team.name);
  out += "</h1>\n";
  append_season_table(out, team.hitting, "hitting", "Hitting");
  append_season_table(out, team.pitching, "pitching", "Pitching");
  if (!team.no_games.empty()) {
    out += "<h2 id=\"no-games\">Without a game</h2>\n<ul class=\"no-games\">";
    for (const auto& name : team.no_games) {
      out += "<li>";
      append_escaped(out, name);
      out += "</li>";
    }
    out += "</ul>\n";
  }
  close_page(out);
  return out;
}

}  // namespace web
