/*
 * Reads the team file's fixed-length records into TeamRecords in file order and turns them into
 * the team list. read_team_list keeps only used records, counts those whose team number has no
 * TeamTable row, and writes each listed team's names into that row, so a load changes only the
 * rows it meets.
 */
#include "season/team_file.h"

#include "season/record_reader.h"
#include "text/number_text.h"

namespace season {

TeamRecord decode_team(RecordView rec) {
  TeamRecord r;
  team_fields(r, FieldReader(rec));
  return r;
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

std::optional<int> team_of_entry(std::string_view text) {
  // Takes the text up to the first space, or all of it when there is none: "12 Springfield
  // Isotopes" gives "12".
  return text::parse_number<int>(text.substr(0, text.find(' ')));
}

TeamList read_team_list(const TeamFile& file, TeamTable& table) {
  TeamList list;
  for (const auto& t : file.records) {
    if (!t.used()) continue;
    // Team numbers run 0..60: a used record numbered 61 is counted, not listed.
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
