#pragma once
// A team's page: its players with a season line each (the to-date block of
// his last regular-season game), hitters and pitchers in tables of their own.
#include <string>
#include <vector>

#include "web/page_frame.h"
#include "web/sheet_view.h"

namespace web {

struct SeasonLine {
  std::string player;  // his name
  std::string href;    // his page, from the team's
  ShownRow cells;      // the to-date block; empty cells before his first regular-season game
};

struct SeasonTable {
  std::vector<std::string> captions;  // the to-date block's
  std::vector<SeasonLine> lines;
};

struct TeamPage {
  std::string name;                   // "Springfield Isotopes"
  SeasonTable hitting, pitching;
  std::vector<std::string> no_games;  // the players without a game, by name
};

// The player's line for the team's table of his sheet's kind.
void add_season_line(TeamPage& team, const SheetView& sheet, const std::string& href);

std::string team_page(const PageFrame& frame, const TeamPage& team);

}  // namespace web
