#pragma once
// The teams a run of several writes, each with its players, read once from
// the season before anything is written.
#include <string>
#include <vector>

#include "run/run_inputs.h"
#include "sheet/session.h"

namespace sheet {

struct TeamPlan {
  int team;
  std::string text;  // its team-list entry
  std::vector<run::RunInputs> players;
  std::vector<std::string> skipped;  // players that cannot be run, one line each
};

// The teams numbered (in that order, each once), or every team of the team
// list when none is; throws ProcessError for a number the list lacks, and
// when the list is empty.
std::vector<TeamPlan> plan_teams(const std::vector<int>& numbers, const Session& session);

}  // namespace sheet
