/*
 * Turns decoded team, player and game records into fixed-length byte records and writes them to
 * disk. encode sizes a zero-filled buffer to the season file's record length and passes it,
 * through a FieldWriter, to that record type's field function.
 */
#include "tools/record_encoder.h"

#include <fstream>
#include <stdexcept>

#include "season/season_folder.h"
#include "platform/path_text.h"

namespace tools {

using namespace season;

namespace {

template <class Rec, class Fields>
Record encode(const Rec& r, SeasonFile file, Fields fields) {
  Record rec(record_length(file));
  fields(r, FieldWriter(rec));
  return rec;
}

}  // namespace

Record encode_team(const TeamRecord& t) {
  return encode(t, SeasonFile::Team, [](const TeamRecord& r, const FieldWriter& w) { team_fields(r, w); });
}

Record encode_player(const PlayerRecord& p) {
  return encode(p, SeasonFile::Player, [](const PlayerRecord& r, const FieldWriter& w) { player_fields(r, w); });
}

Record encode_game(const GameRecord& g) {
  return encode(g, SeasonFile::Games, [](const GameRecord& r, const FieldWriter& w) { game_fields(r, w); });
}

// All bytes except the int16 values at offsets 0, 2 and 6 stay zero.
Record filler_record(size_t length, int16_t first_value) {
  Record rec(length);
  write_i16(rec, 0, 0);
  write_i16(rec, 2, first_value);
  write_i16(rec, 6, 2026);
  return rec;
}

void write_records(const std::filesystem::path& path, const std::vector<Record>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
  out.close();
  // The stream state is checked after close, so a failed open, write or close ends in the
  // exception.
  if (!out) throw std::runtime_error("cannot write " + platform::utf8_of(path));
}

}  // namespace tools
