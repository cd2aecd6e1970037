#pragma once
// A small season built in code for the player-run tests: its teams, players
// and game records are kept so the tests can work out what the sheets must show.
#include <string>
#include <vector>

#include "tests/season_fixture.h"

namespace fixture {

constexpr int kNYB = 1, kBOS = 2, kCHI = 3, kDET = 4;

struct SeasonBuilder {
  std::vector<season::TeamRecord> teams;
  std::vector<season::PlayerRecord> players;
  std::vector<season::GameRecord> games;

  SeasonBuilder() {
    teams = {team(kNYB, "New York", "Bees", "NYB"), team(kBOS, "Boston", "Beans", "BOS"),
             team(kCHI, "Chicago", "Winds", "CHI"), team(kDET, "Detroit", "Motors", "DET")};
  }

  // A player on a team's roster (by player number, or by second number).
  season::PlayerRecord& add_player(int team_no, int number, int second, int game_log, const std::string& last,
                                   const std::string& first, int type, int category = 1, bool second_roster = false) {
    players.push_back(player(number, second, game_log, last, first, type, category));
    for (auto& t : teams) {
      if (t.team_no != team_no) continue;
      auto& roster_slots = second_roster ? t.second_roster : t.roster;
      for (auto& slot : roster_slots) {
        if (slot == 0) {
          slot = static_cast<int16_t>(second_roster ? second : number);
          break;
        }
      }
    }
    return players.back();
  }

  // A game of a player: at home against opp, or away at opp.
  season::GameRecord& add_game(int game_log, int team_no, int month, int day, int opp, bool home, int type = 1) {
    games.push_back(game(game_log, team_no, month, day, home ? team_no : opp, home ? opp : team_no, type));
    return games.back();
  }

  void write(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    write_season(dir, teams, players);
    write_file(dir / "xqrgbg.dat", games, tools::encode_game);
  }
};

}  // namespace fixture
