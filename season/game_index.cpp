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
    index.games_[key(read_field(rec, kPlayerNo), team)].push_back(
        {static_cast<uint32_t>(reader.record_number()), decode_packed_game(rec)});
  }
  for (auto& [k, games] : index.games_) games.shrink_to_fit();
  index.record_count_ = reader.record_count();
  index.trailing_bytes_ = reader.trailing_bytes();
  return index;
}

std::span<const IndexedGame> GameIndex::games(int player_no, int team) const {
  const auto it = games_.find(key(player_no, team));
  if (it == games_.end()) return {};
  return it->second;
}

PlayerGames::PlayerGames(std::span<const IndexedGame> games) : games_(games) {
  for (uint32_t at = 1; at <= games.size(); ++at) {
    const PackedGame& g = games[at - 1].game;
    if (g.postseason()) {
      if (post_start_ == kNoPostseason) post_start_ = g.date_code();
      post_type_[g.date_code()] = static_cast<uint8_t>(g.game_type);
    }
    auto& day = slots_[g.date_code()];
    if (day[1] >= 1) ++replaced_;
    (day[0] < 1 ? day[0] : day[1]) = at;
    if (g.pitched()) ++pitch_games_;
    ++all_games_;
  }
}

}  // namespace season
