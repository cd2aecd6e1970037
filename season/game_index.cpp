#include "season/game_index.h"

#include <algorithm>

#include "season/game_record.h"
#include "season/record_reader.h"

namespace season {
namespace {

// A day of the calendar; February has its 29th, as in a leap year.
bool calendar_date(int month, int day) {
  static constexpr int kDays[] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month];
}

}  // namespace

GameIndex GameIndex::build(const SeasonFolder& folder, const std::optional<std::vector<int>>& teams) {
  using namespace game_layout;
  RecordReader reader(folder.path(SeasonFile::Games), record_length(SeasonFile::Games));
  GameIndex index;
  index.games_.reserve(8192);  // a league of 61 teams has a few thousand players
  RecordView rec;
  while (reader.next(rec)) {
    const int month = read_field(rec, kMonth);
    const int day = read_field(rec, kDay);
    if (read_field(rec, kEntryNo) <= 0) continue;  // an empty record
    const int team = read_field(rec, kPlayerTeam);
    if (teams && std::find(teams->begin(), teams->end(), team) == teams->end()) continue;
    if (!calendar_date(month, day)) {
      ++index.bad_dates_;
      continue;
    }
    index.games_[key(read_field(rec, kPlayerNo), team)].add(
        {static_cast<uint32_t>(reader.record_number()), decode_packed_game(rec)});
  }
  for (auto& [k, player] : index.games_) player.games.shrink_to_fit();
  index.record_count_ = reader.record_count();
  index.trailing_bytes_ = reader.trailing_bytes();
  return index;
}

void GameIndex::Player::add(const IndexedGame& g) {
  const int date = g.game.date_code();
  ++summary.all_games;
  if (g.game.pitched()) ++summary.pitch_games;
  if (g.game.postseason() && summary.post_start == PlayerGames::kNoPostseason) summary.post_start = static_cast<uint16_t>(date);
  if (!one[date] || !two[date]) {
    (one[date] ? two : one)[date] = true;
    games.push_back(g);
    return;
  }
  // A third record of the date or later: it takes game 2's place.
  ++summary.replaced;
  auto replaced = std::find_if(games.rbegin(), games.rend(), [date](const IndexedGame& kept) {
    return kept.game.date_code() == date;
  });
  if (replaced->game.postseason()) {
    auto& types = summary.replaced_post_types;
    const auto it = std::find_if(types.begin(), types.end(), [date](const auto& t) { return t.first == date; });
    const auto type = static_cast<uint8_t>(replaced->game.game_type);
    if (it == types.end()) {
      types.emplace_back(static_cast<uint16_t>(date), type);
    } else {
      it->second = type;
    }
  }
  *replaced = g;
}

PlayerRecords GameIndex::games(int player_no, int team) const {
  static const GameSummary kNone;
  const auto it = games_.find(key(player_no, team));
  if (it == games_.end()) return {{}, kNone};
  return {it->second.games, it->second.summary};
}

PlayerGames::PlayerGames(const PlayerRecords& records)
    : games_(records.games),
      post_start_(records.summary.post_start),
      pitch_games_(static_cast<int>(records.summary.pitch_games)),
      all_games_(static_cast<int>(records.summary.all_games)),
      replaced_(static_cast<int>(records.summary.replaced)) {
  for (uint32_t at = 1; at <= games_.size(); ++at) {
    const PackedGame& g = games_[at - 1].game;
    if (g.postseason()) post_type_[g.date_code()] = static_cast<uint8_t>(g.game_type);
    auto& day = slots_[g.date_code()];
    (day[0] < 1 ? day[0] : day[1]) = at;
  }
  // A replaced post-season record's type stands where the game 2 that replaced it is none.
  for (const auto& [date, type] : records.summary.replaced_post_types) {
    if (!games_[slots_[date][1] - 1].game.postseason()) post_type_[date] = type;
  }
}

}  // namespace season
