#include "season/team_file.h"

#include "season/record_reader.h"

namespace season {

TeamRecord decode_team(RecordView rec) {
  using namespace team_layout;
  TeamRecord t;
  t.status = read_i16(rec, kStatus);
  t.team_no = read_i16(rec, kTeamNo);
  t.year = read_i16(rec, kYear);
  t.city = read_text(rec, kCity, kCityWidth);
  t.nickname = read_text(rec, kNickname, kNicknameWidth);
  t.abbrev = read_text(rec, kAbbrev, kAbbrevWidth);
  for (size_t i = 0; i < kRosterSlots; ++i) {
    t.second_roster[i] = read_i16(rec, kSecondRoster + 2 * i);
    t.roster[i] = read_i16(rec, kRoster + 2 * i);
  }
  return t;
}

TeamFile read_team_file(const SeasonFolder& folder) {
  RecordReader reader(folder.path(SeasonFile::Team), record_length(SeasonFile::Team));
  TeamFile file;
  file.records.reserve(reader.record_count());
  RecordView rec;
  while (reader.next(rec)) file.records.push_back(decode_team(rec));
  file.trailing_bytes = reader.trailing_bytes();
  return file;
}

TeamList read_team_list(const TeamFile& file, TeamTable& table) {
  TeamList list;
  for (const auto& t : file.records) {
    if (!t.used()) continue;
    if (!TeamTable::in_range(t.team_no)) {
      ++list.out_of_range;
      continue;
    }
    list.entries.push_back({t.team_no, std::to_string(t.team_no) + " " + t.city + " " + t.nickname});
    table.row(t.team_no) = {t.city, t.nickname, t.abbrev};
  }
  return list;
}

}  // namespace season
