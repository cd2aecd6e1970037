#include "season/game_record.h"

namespace season {

GameRecord decode_game(RecordView rec) {
  using namespace game_layout;
  GameRecord g;
  g.entry_no = read_field(rec, kEntryNo);
  g.month = read_field(rec, kMonth);
  g.day = read_field(rec, kDay);
  g.home_team = read_field(rec, kHomeTeam);
  g.visit_team = read_field(rec, kVisitTeam);
  g.game_type = read_field(rec, kGameType);
  g.player_no = read_field(rec, kPlayerNo);
  g.player_team = read_field(rec, kPlayerTeam);
  for (size_t i = 0; i < kBatting.size(); ++i) g.batting[i] = read_field(rec, kBatting[i]);
  for (size_t i = 0; i < kPitching.size(); ++i) g.pitching[i] = read_field(rec, kPitching[i]);
  return g;
}

}  // namespace season
