#include "season/game_record.h"

namespace season {

GameRecord decode_game(RecordView rec) {
  GameRecord r;
  game_fields(r, FieldReader(rec));
  return r;
}

}  // namespace season
