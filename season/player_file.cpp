#include "season/player_file.h"

#include <stdexcept>

#include "text/number_text.h"
#include "season/record_reader.h"

namespace season {

namespace {

void check_row(int n) {
  if (!PlayerTable::in_range(n)) {
    throw std::out_of_range("player table row " + std::to_string(n) + " is outside 0.." + std::to_string(PlayerTable::kLast));
  }
}

}  // namespace

const PlayerRow& PlayerTable::row(int n) const {
  check_row(n);
  static const PlayerRow empty;
  const auto it = rows_.find(n);
  return it == rows_.end() ? empty : it->second;
}

PlayerRow& PlayerTable::row(int n) {
  check_row(n);
  return rows_[n];
}

std::optional<int> PlayerTable::player_number(int n) const { return text::parse_number<int>(row(n).number); }

std::optional<int> PlayerTable::game_log_number(int n) const {
  const PlayerRow& r = row(n);
  return text::parse_number<int>(r.game_log.empty() ? r.game_log_alt : r.game_log);
}

int PlayerTable::player_type(int n) const { return text::parse_number<int>(row(n).type).value_or(0); }

PlayerRecord decode_player(RecordView rec) {
  PlayerRecord r;
  player_fields(r, FieldReader(rec));
  return r;
}

std::string display_name(const PlayerRecord& p) { return p.last_name + ", " + p.first_name; }

namespace {

enum class LoadRules { FolderChoice, TeamRun };

bool apply_player(const PlayerRecord& p, PlayerTable& table, PlayerLoad& load, LoadRules rules) {
  const bool number_ok = rules == LoadRules::FolderChoice ? p.player_number >= 10000 && p.player_number <= 32764
                                                          : p.player_number > 0;
  if (!number_ok || p.status != 0 || p.active < 1) return false;
  // The player number row is always inside the table; the second number may
  // not be, and then the whole record is left out rather than half applied.
  if (!PlayerTable::in_range(p.second_no)) {
    ++load.second_out_of_range;
    return false;
  }
  const std::string name = display_name(p);
  table.row(p.player_number).name = name;
  table.row(p.second_no).name = name;
  table.row(p.second_no).number = std::to_string(p.player_number);
  auto& row = table.row(p.player_number);
  if (p.category == 1 || p.category == 2) {
    row.game_log = std::to_string(p.game_log_no);
    row.game_log_alt = rules == LoadRules::FolderChoice ? "0" : "";
  } else if (p.category == 3) {
    row.game_log_alt = std::to_string(p.game_log_no);
  }
  row.type = std::to_string(p.player_type);
  ++load.loaded;
  return true;
}

PlayerLoad load(const SeasonFolder& folder, PlayerTable& table, LoadRules rules) {
  RecordReader reader(folder.path(SeasonFile::Player), record_length(SeasonFile::Player));
  PlayerLoad result;
  RecordView rec;
  while (reader.next(rec)) apply_player(decode_player(rec), table, result, rules);
  result.trailing_bytes = reader.trailing_bytes();
  return result;
}

}  // namespace

PlayerLoad load_player_table(const SeasonFolder& folder, PlayerTable& table) {
  return load(folder, table, LoadRules::FolderChoice);
}

PlayerLoad rebuild_player_table(const SeasonFolder& folder, PlayerTable& table) {
  return load(folder, table, LoadRules::TeamRun);
}

}  // namespace season
