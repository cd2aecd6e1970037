/*
 * Simulates one game between two lineups, drawing every random choice from the caller's SampleRng,
 * so a given generator state always yields the same game. play_game alternates half innings;
 * before each, set_pitcher may change the fielding side's pitcher, and HalfInning then plays
 * steals and plate appearances, crediting each event to the batter's line and the current
 * pitcher's line together. Each Side collects one Appearance per player and its runs. After the
 * last out, credit_decisions hands out games, starts, wins, losses, saves and holds.
 */
#include "tools/game_sim.h"

#include <algorithm>
#include <array>

namespace tools {
namespace {

using namespace season;

constexpr int kNone = -1;

struct Side {
  explicit Side(const SideLineup& l) : lineup(l) {
    for (int p : l.batters) add(p);
  }

  // Returns the apps index of player, appending a blank Appearance only the first time, so a
  // player who both bats and pitches shares one line and apps starts with the batters in lineup
  // order.
  int add(int player) {
    for (size_t i = 0; i < apps.size(); ++i) {
      if (apps[i].player == player) return static_cast<int>(i);
    }
    apps.push_back({player, {}, {}});
    return static_cast<int>(apps.size()) - 1;
  }

  // Held by reference, so the SideLineup must outlive the Side.
  const SideLineup& lineup;
  std::vector<Appearance> apps;
  int next_batter = 0;
  int runs = 0;
  // As the fielding side:
  size_t pitcher_pos = 0;
  int pitcher = kNone;  // apps index of the pitcher on the mound
  int pitcher_target = 0;
  bool closer_used = false;
  std::vector<int> used;  // apps indexes of the pitchers, in order of use
};

class HalfInning {
 public:
  HalfInning(SampleRng& rng, Side& bat, Side& field, bool walk_off_possible)
      : rng_(rng), bat_(bat), field_(field), walk_off_(walk_off_possible) {}

  void play(bool force_home_run) {
    while (outs_ < 3) {
      if (try_steal()) continue;
      plate_appearance(force_home_run);
      // From the 9th inning the home half stops as soon as the home side leads, even with fewer
      // than three outs.
      if (walk_off_ && bat_.runs > field_.runs) return;
    }
  }

 private:
  BattingLine& bat_line(int app) { return bat_.apps[app].batting; }
  PitchingLine& pitch_line() { return field_.apps[field_.pitcher].pitching; }

  void out(int n = 1) {
    outs_ += n;
    pitch_line()[P_OUTS] += n;
  }

  void score(int runner, int batter, bool rbi) {
    ++bat_line(runner)[B_R];
    ++bat_.runs;
    ++pitch_line()[P_R];
    if (rng_.per_mille(920)) ++pitch_line()[P_ER];
    if (rbi) ++bat_line(batter)[B_RBI];
  }

  bool try_steal() {
    // A steal is tried only with a runner on first and second base open, 4% of the time; because
    // of the short-circuit, no number is drawn otherwise. It succeeds 72% of the time, and a
    // caught runner is an out.
    if (bases_[0] == kNone || bases_[1] != kNone || !rng_.per_mille(40)) return false;
    const int runner = bases_[0];
    bases_[0] = kNone;
    if (rng_.per_mille(720)) {
      ++bat_line(runner)[B_SB];
      bases_[1] = runner;
    } else {
      ++bat_line(runner)[B_CS];
      out();
    }
    return true;
  }

  void hit(int batter, int bases) {
    auto& b = bat_line(batter);
    ++b[B_AB];
    ++b[B_H];
    ++pitch_line()[P_AB];
    ++pitch_line()[P_H];
    if (bases == 2) ++b[B_2B];
    if (bases == 3) ++b[B_3B];
    if (bases == 4) {
      ++b[B_HR];
      ++pitch_line()[P_HR];
    }
    // Runners move from third back to first, so each lead runner leaves its base before a trailing
    // one lands there. Example: a single with runners on first and second puts them on third and
    // second; any runner with base + bases >= 3 scores with an RBI.
    for (int base = 2; base >= 0; --base) {
      const int runner = bases_[base];
      if (runner == kNone) continue;
      bases_[base] = kNone;
      if (base + bases >= 3) {
        score(runner, batter, true);
      } else {
        bases_[base + bases] = runner;
      }
    }
    if (bases == 4) {
      score(batter, batter, true);
    } else {
      bases_[bases - 1] = batter;
    }
  }

  // Only forced runners move, and a run scores only with the bases loaded.
  void walk(int batter) {
    if (bases_[0] != kNone) {
      if (bases_[1] != kNone) {
        if (bases_[2] != kNone) score(bases_[2], batter, true);
        bases_[2] = bases_[1];
      }
      bases_[1] = bases_[0];
    }
    bases_[0] = batter;
  }

  void batted_out(int batter) {
    auto& b = bat_line(batter);
    // A double play needs a runner on first and fewer than two outs. Sacrifice flies and bunts
    // count no at-bat for the batter or the pitcher.
    if (bases_[0] != kNone && outs_ < 2 && rng_.per_mille(120)) {
      ++b[B_AB];
      ++b[B_GDP];
      ++pitch_line()[P_AB];
      bases_[0] = kNone;
      out(2);
    } else if (bases_[2] != kNone && outs_ < 2 && rng_.per_mille(250)) {
      ++b[B_SF];
      const int runner = bases_[2];
      bases_[2] = kNone;
      out();
      score(runner, batter, true);
    } else if (bases_[0] != kNone && bases_[2] == kNone && outs_ < 2 && rng_.per_mille(60)) {
      ++b[B_SH];
      bases_[2] = bases_[1];
      bases_[1] = bases_[0];
      bases_[0] = kNone;
      out();
    } else {
      ++b[B_AB];
      ++pitch_line()[P_AB];
      out();
    }
  }

  void plate_appearance(bool force_home_run) {
    const int batter = bat_.add(bat_.lineup.batters[bat_.next_batter]);
    bat_.next_batter = (bat_.next_batter + 1) % static_cast<int>(bat_.lineup.batters.size());
    ++pitch_line()[P_BFP];
    // A roll out of 1000 picks the result: 0-219 strikeout, 220-689 batted out, then single (145),
    // double (45), triple (5), home run (30), walk (75) and hit by pitch (10). A forced home run
    // uses 900, inside the home-run band.
    const int roll = force_home_run ? 900 : rng_.below(1000);
    if (roll < 220) {
      ++bat_line(batter)[B_AB];
      ++bat_line(batter)[B_SO];
      ++pitch_line()[P_AB];
      ++pitch_line()[P_SO];
      out();
    } else if (roll < 690) {
      batted_out(batter);
    } else if (roll < 835) {
      hit(batter, 1);
    } else if (roll < 880) {
      hit(batter, 2);
    } else if (roll < 885) {
      hit(batter, 3);
    } else if (roll < 915) {
      hit(batter, 4);
    } else if (roll < 990) {
      ++bat_line(batter)[B_BB];
      if (rng_.per_mille(80)) ++bat_line(batter)[B_IBB];
      ++pitch_line()[P_BB];
      walk(batter);
    } else {
      ++bat_line(batter)[B_HBP];
      walk(batter);
    }
  }

  SampleRng& rng_;
  Side& bat_;
  Side& field_;
  bool walk_off_;
  int outs_ = 0;
  std::array<int, 3> bases_{kNone, kNone, kNone};
};

void bring_in(SampleRng& rng, Side& field, size_t pos) {
  field.pitcher_pos = pos;
  field.pitcher = field.add(field.lineup.pitchers[pos]);
  field.used.push_back(field.pitcher);
  const bool starter = pos == 0;
  // Starters count as tired after 15, 18, 21 or 24 outs, or after 99 with a 4% chance; relievers
  // after 3 or 6.
  field.pitcher_target = starter ? (rng.per_mille(40) ? 99 : 3 * (5 + rng.below(4))) : 3 * (1 + rng.below(2));
  if (pos + 1 == field.lineup.pitchers.size()) field.closer_used = true;
}

// Pitching changes happen between innings: a tired or battered pitcher gives
// way to the next reliever, and the closer takes a save situation from the 9th.
void set_pitcher(SampleRng& rng, Side& field, int inning, int lead) {
  const size_t last = field.lineup.pitchers.size() - 1;
  if (field.pitcher == kNone) return bring_in(rng, field, 0);
  if (!field.closer_used && inning >= 9 && lead >= 1 && lead <= 3) return bring_in(rng, field, last);
  const auto& line = field.apps[field.pitcher].pitching;
  // Checked only here, between half innings, so a pitcher always finishes the half inning he
  // starts. Once only the closer is left and he has pitched, a tired pitcher stays in.
  const bool tired = line[P_OUTS] >= field.pitcher_target || line[P_R] >= 6;
  if (!tired) return;
  if (field.pitcher_pos + 1 < last) return bring_in(rng, field, field.pitcher_pos + 1);
  if (!field.closer_used) bring_in(rng, field, last);
}

// Returns the apps index of the used pitcher with the largest stat; ties keep the earlier one, and
// skip_first leaves out the starter unless he is the only pitcher.
int most(const Side& s, PitchingStat stat, bool skip_first) {
  int best = s.used[skip_first && s.used.size() > 1 ? 1 : 0];
  for (size_t i = skip_first ? 1 : 0; i < s.used.size(); ++i) {
    if (s.apps[s.used[i]].pitching[stat] > s.apps[best].pitching[stat]) best = s.used[i];
  }
  return best;
}

void credit_decisions(SampleRng& rng, Side& winner, Side& loser, int margin) {
  for (Side* s : {&winner, &loser}) {
    for (int app : s->used) s->apps[app].pitching[P_G] = 1;
    auto& starter = s->apps[s->used.front()].pitching;
    starter[P_GS] = 1;
    if (s->used.size() == 1) {
      starter[P_CG] = 1;
      const Side& other = s == &winner ? loser : winner;
      if (other.runs == 0) starter[P_SHO] = 1;
    }
  }
  const int starter = winner.used.front();
  // A starter with at least 15 outs gets the win; otherwise the reliever with the most outs does.
  const int win = winner.apps[starter].pitching[P_OUTS] >= 15 ? starter : most(winner, P_OUTS, true);
  ++winner.apps[win].pitching[P_W];
  const int finisher = winner.used.back();
  if (finisher != win && margin <= 3) ++winner.apps[finisher].pitching[P_SV];
  for (size_t i = 1; i + 1 < winner.used.size(); ++i) {
    if (winner.used[i] != win && rng.per_mille(500)) ++winner.apps[winner.used[i]].pitching[P_HLD];
  }
  // The loser's pitcher who allowed the most runs takes the loss; when he is not the starter, a
  // blown save is added 30% of the time.
  const int loss = most(loser, P_R, false);
  ++loser.apps[loss].pitching[P_L];
  if (loss != loser.used.front() && rng.per_mille(300)) ++loser.apps[loss].pitching[P_BS];
}

}  // namespace

GameOutcome play_game(SampleRng& rng, const SideLineup& visitors, const SideLineup& home) {
  Side v(visitors), h(home);
  for (int inning = 1;; ++inning) {
    set_pitcher(rng, h, inning, h.runs - v.runs);
    HalfInning(rng, v, h, false).play(false);
    // From the 9th, the home half is skipped if the home side already leads; the loop ends only
    // with unequal runs.
    if (inning >= 9 && h.runs > v.runs) break;
    set_pitcher(rng, v, inning, v.runs - h.runs);
    // A game still tied after 20 innings ends on a home run.
    HalfInning(rng, h, v, inning >= 9).play(inning >= 20);
    if (inning >= 9 && h.runs != v.runs) break;
  }
  if (h.runs > v.runs) {
    credit_decisions(rng, h, v, h.runs - v.runs);
  } else {
    credit_decisions(rng, v, h, v.runs - h.runs);
  }
  return {std::move(v.apps), std::move(h.apps), v.runs, h.runs};
}

}  // namespace tools
