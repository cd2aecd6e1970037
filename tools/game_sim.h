#pragma once
// Plays one made-up game plate appearance by plate appearance, so that every
// box line adds up: hits within at-bats, runs scored equal runs allowed, and
// each side's pitchers record exactly the outs the other side made.
#include <vector>

#include "season/game_record.h"
#include "tools/sample_rng.h"

namespace tools {

struct SideLineup {
  std::vector<int> batters;   // 9 player ids in batting order
  std::vector<int> pitchers;  // starter first, then the bullpen in order of use, closer last
};

struct Appearance {
  int player = 0;
  season::BattingLine batting{};
  season::PitchingLine pitching{};
};

struct GameOutcome {
  std::vector<Appearance> visitors, home;  // batters in order, then pitchers who are not batters
  int visitor_runs = 0, home_runs = 0;
};

GameOutcome play_game(SampleRng& rng, const SideLineup& visitors, const SideLineup& home);

}  // namespace tools
