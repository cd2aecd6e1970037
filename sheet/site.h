#pragma once
// The season's game logs as a static web site: an index of the teams, a page
// per team and per player with games, a CSV file per game log. The site is
// written in a folder beside its place and put there whole at the end, so a
// run that fails or is stopped leaves an earlier site as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "season/season_tables.h"
#include "sheet/process.h"

namespace sheet {

struct SiteRequest {
  std::filesystem::path season_dir;
  std::vector<int> teams;  // in this order; empty: every team, in team-list order
  std::filesystem::path site_dir;
  colours::ColourSettings colours;
  std::filesystem::path remember_in = {};  // the folder of "LastDir.txt"; none when empty
};

// Why the folder cannot take a site, or "": a site goes into a folder that is
// not there yet, an empty one, or one holding an earlier site and nothing
// else (which it replaces).
std::string site_folder_refusal(const std::filesystem::path& dir);

struct SiteSummary {
  ProcessSummary process;  // the players run (sheets: the game logs written)
  int teams = 0;
  int pages = 0;  // the players' pages
};

// Writes the site. Throws ProcessError (ProcessCancelled when the listener
// cancels) and leaves the folder as it was.
SiteSummary run_site(const SiteRequest& request, season::SeasonTables& tables, ProcessListener& listener);

// "Wrote the site of 2 teams and 57 players to DIR; its first page is DIR/index.html".
std::string site_written_text(const SiteSummary& summary, const std::filesystem::path& dir);

}  // namespace sheet
