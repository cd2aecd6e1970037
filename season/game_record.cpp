#include "season/game_record.h"

namespace season {

PackedGame decode_packed_game(RecordView rec) {
  PackedGame r;
  game_fields(r, FieldReader(rec));
  return r;
}

GameRecord decode_game(RecordView rec) { return GameRecord(decode_packed_game(rec)); }

}  // namespace season
