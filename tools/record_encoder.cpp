#include "tools/record_encoder.h"

#include <fstream>
#include <stdexcept>

#include "season/season_folder.h"

namespace tools {

using namespace season;

Record encode_team(const TeamRecord& t) {
  using namespace team_layout;
  Record rec(record_length(SeasonFile::Team));
  write_i16(rec, kStatus, t.status);
  write_i16(rec, kTeamNo, t.team_no);
  write_i16(rec, kYear, t.year);
  write_text(rec, kCity, kCityWidth, t.city);
  write_text(rec, kNickname, kNicknameWidth, t.nickname);
  write_text(rec, kAbbrev, kAbbrevWidth, t.abbrev);
  for (size_t i = 0; i < kRosterSlots; ++i) {
    write_i16(rec, kSecondRoster + 2 * i, t.second_roster[i]);
    write_i16(rec, kRoster + 2 * i, t.roster[i]);
  }
  return rec;
}

Record encode_player(const PlayerRecord& p) {
  using namespace player_layout;
  Record rec(record_length(SeasonFile::Player));
  write_i16(rec, kStatus, p.status);
  write_i16(rec, kSecondNo, p.second_no);
  write_i16(rec, kPlayerNumber, p.player_number);
  write_i16(rec, kActive, p.active);
  write_i16(rec, kGameLogNo, p.game_log_no);
  write_u8(rec, kCategory, p.category);
  write_u8(rec, kPlayerType, p.player_type);
  write_text(rec, kFirstName, kFirstNameWidth, p.first_name);
  write_text(rec, kLastName, kLastNameWidth, p.last_name);
  return rec;
}

Record encode_game(const GameRecord& g) {
  using namespace game_layout;
  Record rec(record_length(SeasonFile::Games));
  write_field(rec, kEntryNo, g.entry_no);
  write_field(rec, kMonth, g.month);
  write_field(rec, kDay, g.day);
  write_field(rec, kHomeTeam, g.home_team);
  write_field(rec, kVisitTeam, g.visit_team);
  write_field(rec, kGameType, g.game_type);
  write_field(rec, kPlayerNo, g.player_no);
  write_field(rec, kPlayerTeam, g.player_team);
  for (size_t i = 0; i < kBatting.size(); ++i) write_field(rec, kBatting[i], g.batting[i]);
  for (size_t i = 0; i < kPitching.size(); ++i) write_field(rec, kPitching[i], g.pitching[i]);
  return rec;
}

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
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tools
