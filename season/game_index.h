#pragma once
// One pass over the game-by-game file lists, for every (game-log number, team)
// pair, that player's records in file order, each held in memory with its
// counts: the file is read once. Of a date's records only the two a sheet
// shows are held (the first, game 1, and the latest, game 2), so a file of
// repeated records takes no more memory than one without; what the others
// tell (counts, the post-season's start and types) is kept beside them.
// PlayerGames then places one player's records by date and game of the day.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "season/game_record.h"
#include "season/season_folder.h"

namespace season {

struct IndexedGame {
  uint32_t record;  // 1-based record number
  PackedGame game;  // the record's fields; its date is one of the calendar's, 101..1231
};

// What all of a player's records for a team tell, those replaced included.
struct GameSummary {
  uint32_t all_games = 0, pitch_games = 0;
  uint32_t replaced = 0;      // records that came when their date had two already
  uint16_t post_start = 1232;  // the date of the first post-season record in file order; 1232: none
  // (date, type) of the last replaced post-season record of a date, where
  // one was replaced: its type stands when the date's game 2 is no post-season game.
  std::vector<std::pair<uint16_t, uint8_t>> replaced_post_types;
};

// A player's records for a team: those kept, in the order their places first
// came in the file (a replacing record takes the place of the one it replaces),
// and the summary of all.
struct PlayerRecords {
  std::span<const IndexedGame> games;
  const GameSummary& summary;

  size_t size() const { return games.size(); }
  bool empty() const { return games.empty(); }
  const IndexedGame& operator[](size_t i) const { return games[i]; }
};

class GameIndex {
 public:
  // teams: only the records of players playing for these teams (a team run
  // reads no other); nullopt: every record.
  static GameIndex build(const SeasonFolder& folder, const std::optional<std::vector<int>>& teams = std::nullopt);

  // The records of game-log number player_no played for team.
  PlayerRecords games(int player_no, int team) const;

  uint64_t record_count() const { return record_count_; }
  // Records (of the teams indexed) skipped because their date is none of
  // the calendar's (month 0, April 31), February 29 counting as one.
  uint64_t bad_dates() const { return bad_dates_; }
  uint64_t trailing_bytes() const { return trailing_bytes_; }

 private:
  static uint32_t key(int player_no, int team) {
    return uint32_t(uint16_t(player_no)) << 16 | uint16_t(team);
  }
  struct Player {
    std::vector<IndexedGame> games;
    std::bitset<1232> one, two;  // the dates with a record, with two
    GameSummary summary;
    void add(const IndexedGame& g);
  };
  std::unordered_map<uint32_t, Player> games_;
  uint64_t record_count_ = 0;
  uint64_t bad_dates_ = 0;
  uint64_t trailing_bytes_ = 0;
};

// One player's games for one team: the record of each date code and game of
// the day (the first record of a date is game 1; a later one is game 2, a third
// replacing the second), the first post-season date and the post-season types.
class PlayerGames {
 public:
  static constexpr int kFirstDate = 101, kLastDate = 1231, kNoPostseason = 1232;

  explicit PlayerGames(const PlayerRecords& records);

  // The record at (date code, game 1 or 2), nullptr when none.
  const IndexedGame* game(int date_code, int game) const {
    const uint32_t at = slots_[date_code][game - 1];
    return at == 0 ? nullptr : &games_[at - 1];
  }
  // Its record number, 0 when none.
  uint32_t record(int date_code, int game) const {
    const IndexedGame* g = this->game(date_code, game);
    return g ? g->record : 0;
  }

  bool postseason() const { return post_start_ != kNoPostseason; }
  int post_start() const { return post_start_; }  // kNoPostseason when none
  // Game type of this player's post-season game on that date, 0 when none.
  int post_type(int date_code) const { return post_type_[date_code]; }

  int pitch_games() const { return pitch_games_; }
  int all_games() const { return all_games_; }
  bool has_stats() const { return pitch_games_ != 0 || all_games_ != 0; }
  // Game 2 records replaced by a third or later record of the same date.
  int replaced() const { return replaced_; }

 private:
  std::span<const IndexedGame> games_;
  std::array<std::array<uint32_t, 2>, kNoPostseason> slots_{};  // 1 + position in games_, 0: none
  std::array<uint8_t, kNoPostseason> post_type_{};
  int post_start_ = kNoPostseason;
  int pitch_games_ = 0;
  int all_games_ = 0;
  int replaced_ = 0;
};

}  // namespace season
