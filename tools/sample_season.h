#pragma once
// A made-up, deterministic season in the simulation's file formats: teams in two
// leagues, their players, a regular season with doubleheaders and a few
// mid-season trades, and a post-season of three rounds (game types 5, 6, 7).
#include <cstdint>
#include <filesystem>
#include <string>

namespace tools {

struct SampleOptions {
  uint64_t seed = 2026;
  int teams = 30;             // 2..61
  int players_per_team = 40;  // 16..80
  int games = 162;            // regular-season games per team, 1..200

  // Empty when the options can make a season; otherwise what is wrong.
  std::string problem() const;
};

struct SampleSummary {
  int teams = 0;
  int players = 0;
  int games = 0;         // regular-season and post-season games
  int game_records = 0;  // records of the game-by-game file
};

// Writes xqrteam.dat, xqrorg.dat, xqrpark.dat, xqrplyr.dat and xqrgbg.dat into dir
// (created when missing). Throws std::invalid_argument for bad options.
SampleSummary write_sample_season(const std::filesystem::path& dir, const SampleOptions& options);

}  // namespace tools
