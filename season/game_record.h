#pragma once
// The game-by-game file "xqrgbg.dat": 292-byte records, one per player per game,
// with his batting and his pitching line. The lines are held as arrays in the
// column order of the game-log tables, so hitting and pitching share code.
#include <algorithm>
#include <array>
#include <cstdint>

#include "season/fields.h"

namespace season {

enum BattingStat { B_AB, B_R, B_H, B_2B, B_3B, B_HR, B_RBI, B_HBP, B_BB, B_IBB, B_SO, B_SH, B_SF, B_SB, B_CS, B_GDP,
                   kBattingStats };
enum PitchingStat { P_W, P_L, P_G, P_GS, P_CG, P_SHO, P_SV, P_BS, P_HLD, P_BFP, P_AB, P_OUTS, P_H, P_R, P_ER, P_BB,
                    P_SO, P_HR, kPitchingStats };

using BattingLine = std::array<int, kBattingStats>;
using PitchingLine = std::array<int, kPitchingStats>;

namespace game_layout {
constexpr IntField kEntryNo{2, true}, kMonth{4, false}, kDay{5, false}, kHomeTeam{6, true}, kVisitTeam{8, true},
    kGameType{11, false}, kPlayerNo{12, true}, kPlayerTeam{14, true};

// Where each batting count lies, in BattingStat order.
constexpr std::array<IntField, kBattingStats> kBatting = {{
    {34, true}, {36, true}, {40, true}, {42, false}, {43, false}, {44, false}, {38, true}, {45, false},
    {48, false}, {50, false}, {46, false}, {54, false}, {55, false}, {51, false}, {52, false}, {56, false}}};

// Where each pitching count lies, in PitchingStat order.
constexpr std::array<IntField, kPitchingStats> kPitching = {{
    {119, false}, {120, false}, {134, false}, {136, false}, {133, false}, {132, false}, {121, false},
    {123, false}, {124, false}, {92, true}, {96, true}, {94, true}, {98, true}, {106, true}, {108, true},
    {102, true}, {100, true}, {112, false}}};
}  // namespace game_layout

// A record's fields as numbers of type Int: int to count with (GameRecord),
// or int16_t to hold records in memory (PackedGame; each field of the file
// is an int16 or a uint8).
template <class Int>
struct BasicGameRecord {
  Int entry_no = 1;
  Int month = 0, day = 0;
  Int home_team = 0, visit_team = 0;
  Int game_type = 0;  // above 4: post-season (5, 6, 7 the three rounds)
  Int player_no = 0;  // the player's game-log number
  Int player_team = 0;
  std::array<Int, kBattingStats> batting{};
  std::array<Int, kPitchingStats> pitching{};

  BasicGameRecord() = default;
  template <class Other>
  explicit BasicGameRecord(const BasicGameRecord<Other>& o)
      : entry_no(o.entry_no), month(o.month), day(o.day), home_team(o.home_team), visit_team(o.visit_team),
        game_type(o.game_type), player_no(o.player_no), player_team(o.player_team) {
    std::copy(o.batting.begin(), o.batting.end(), batting.begin());
    std::copy(o.pitching.begin(), o.pitching.end(), pitching.begin());
  }

  int date_code() const { return month * 100 + day; }
  bool pitched() const { return pitching[P_G] != 0; }
  bool postseason() const { return game_type > 4; }
};

using GameRecord = BasicGameRecord<int>;
using PackedGame = BasicGameRecord<int16_t>;

// The record's fields at their offsets, for visit(member, field): read by
// decode_game, written by the sample season's encoder.
template <class Game, class Visit>
void game_fields(Game& g, const Visit& visit) {
  using namespace game_layout;
  visit(g.entry_no, kEntryNo);
  visit(g.month, kMonth);
  visit(g.day, kDay);
  visit(g.home_team, kHomeTeam);
  visit(g.visit_team, kVisitTeam);
  visit(g.game_type, kGameType);
  visit(g.player_no, kPlayerNo);
  visit(g.player_team, kPlayerTeam);
  visit(g.batting, kBatting);
  visit(g.pitching, kPitching);
}

GameRecord decode_game(RecordView rec);
PackedGame decode_packed_game(RecordView rec);

}  // namespace season
