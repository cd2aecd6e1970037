#pragma once
// The player file "xqrplyr.dat": 656-byte records, one per player. PlayerTable
// keeps, by player number, the texts the lists and the runs look up.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "season/fields.h"
#include "season/season_folder.h"

namespace season {

struct PlayerRecord {
  int16_t status = 0;
  int16_t second_no = 0;
  int16_t player_number = 0;
  int16_t active = 1;  // the int16 at offset 8: the record counts only when 1 or more
  int16_t game_log_no = 0;
  uint8_t category = 1;
  uint8_t player_type = 1;  // 1 hitter, 2 pitcher, 3 pitcher who also bats
  std::string first_name, last_name;
};

// The record's fields at their offsets, for visit(member, field): read by
// decode_player, written by the sample season's encoder.
template <class Player, class Visit>
void player_fields(Player& p, const Visit& visit) {
  visit(p.status, IntField{0, true});
  visit(p.second_no, IntField{4, true});
  visit(p.player_number, IntField{6, true});
  visit(p.active, IntField{8, true});
  visit(p.game_log_no, IntField{10, true});
  visit(p.category, IntField{16, false});
  visit(p.player_type, IntField{106, false});
  visit(p.first_name, TextField{18, 14});
  visit(p.last_name, TextField{32, 16});
}

PlayerRecord decode_player(RecordView rec);

// "Last, First"; an empty part stays empty ("Last, ").
std::string display_name(const PlayerRecord& p);

// One row of PlayerTable; every cell is decimal text or a name, empty until written.
struct PlayerRow {
  std::string number;        // column 0, at a second player number: the player number
  std::string name;          // column 1, at both kinds of row
  std::string game_log;      // column 2: game-log number of a category 1 or 2 player
  std::string game_log_alt;  // column 3: "0", or the game-log number of a category 3 player
  std::string type;          // column 4: player type
};

// Rows 0..36000. Never cleared: a load overwrites only the cells it writes.
class PlayerTable {
 public:
  static constexpr int kLast = 36000;
  static bool in_range(int row) { return row >= 0 && row <= kLast; }

  // Rows 0..36000; only those ever written take memory (a run needs a few
  // hundred). A row outside the range throws std::out_of_range.
  const PlayerRow& row(int n) const;
  PlayerRow& row(int n);

  // The numbers the rows hold as text. Row n's player number (column 0, at a
  // second player number), when it is one.
  std::optional<int> player_number(int n) const;
  // The game-log number his game records carry: column 2, else column 3.
  std::optional<int> game_log_number(int n) const;
  // Column 4: 1 hitter, 2 pitcher, 3 pitcher who also bats; 0 when it is no number.
  int player_type(int n) const;

 private:
  std::unordered_map<int, PlayerRow> rows_;  // nodes: a row's address never moves
};

struct PlayerLoad {
  int loaded = 0;
  int second_out_of_range = 0;  // kept records whose second number has no row
  uint64_t trailing_bytes = 0;
};

// The load at folder choice: records with Status 0, the int16 at offset 8 of
// 1 or more and a player number of 10000..32764, in file order.
PlayerLoad load_player_table(const SeasonFolder& folder, PlayerTable& table);

// The re-read before a team run, with wider rules: any player number above 0,
// and column 3 left empty for category 1 and 2 players. Both loads put a
// category 3 player's game-log number in column 3.
PlayerLoad rebuild_player_table(const SeasonFolder& folder, PlayerTable& table);

}  // namespace season
