/*
 * Turns the requested team numbers, or every team-list entry when none are given, into plans in
 * that order, dropping repeats, checking each number through Session and reading each team's
 * players and skipped lines once.
 */
#include "sheet/team_plan.h"

#include <algorithm>
#include <set>

#include "platform/path_text.h"

namespace sheet {

std::vector<TeamPlan> plan_teams(const std::vector<int>& numbers, const Session& session) {
  std::vector<int> chosen = numbers;
  if (chosen.empty()) {
    for (const auto& t : session.teams()) chosen.push_back(t.team_no);
  }
  if (chosen.empty()) throw ProcessError("the team list of " + platform::utf8_of(session.folder().dir()) + " is empty");
  std::vector<TeamPlan> teams;
  std::set<int> planned;
  for (int team : chosen) {
    if (!planned.insert(team).second) continue;  // a team given twice runs once
    session.require_team(team);
    const auto& entries = session.teams();
    // require_team has already thrown for a number the list lacks, so the entry is found here.
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.team_no == team; });
    TeamPlan p{team, entry->text, {}, {}};
    p.players = session.team_players(team, p.skipped);
    teams.push_back(std::move(p));
  }
  return teams;
}

}  // namespace sheet
