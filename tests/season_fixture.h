/*
 * Builds season records in code and writes them as record files. team, player and game fill only
 * the fields the tests read and leave the rest default. write_file encodes each item with the
 * given encoder and writes the records in input order. write_season writes the team and player
 * files plus one filler record each for the org and park files, so the folder has every file of a
 * season folder.
 */
#pragma once
// Small season folders built in code for the tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "season/game_record.h"
#include "season/player_file.h"
#include "season/team_file.h"
#include "tests/temp_dir.h"
#include "tools/record_encoder.h"

namespace fixture {

inline season::TeamRecord team(int no, const std::string& city, const std::string& nickname,
                               const std::string& abbrev) {
  season::TeamRecord t;
  t.team_no = static_cast<int16_t>(no);
  // Every team gets the same year.
  t.year = 2026;
  t.city = city;
  t.nickname = nickname;
  t.abbrev = abbrev;
  return t;
}

inline season::PlayerRecord player(int number, int second, int game_log, const std::string& last,
                                   const std::string& first, int type = 1, int category = 1) {
  season::PlayerRecord p;
  p.player_number = static_cast<int16_t>(number);
  p.second_no = static_cast<int16_t>(second);
  p.game_log_no = static_cast<int16_t>(game_log);
  p.last_name = last;
  p.first_name = first;
  // type and category are narrowed to uint8_t, so values above 255 wrap.
  p.player_type = static_cast<uint8_t>(type);
  p.category = static_cast<uint8_t>(category);
  return p;
}

// home and visit are set as given; player_team is not checked against them.
inline season::GameRecord game(int player_no, int team, int month, int day, int home, int visit, int type = 1) {
  season::GameRecord g;
  g.player_no = player_no;
  g.player_team = team;
  g.month = month;
  g.day = day;
  g.home_team = home;
  g.visit_team = visit;
  g.game_type = type;
  return g;
}

template <class T, class Encode>
void write_file(const std::filesystem::path& p, const std::vector<T>& items, Encode encode) {
  std::vector<tools::Record> records;
  for (const auto& item : items) records.push_back(encode(item));
  tools::write_records(p, records);
}

// The three files that make a folder a season folder, plus the player file.
inline void write_season(const std::filesystem::path& dir, const std::vector<season::TeamRecord>& teams,
                         const std::vector<season::PlayerRecord>& players) {
  write_file(dir / "xqrteam.dat", teams, tools::encode_team);
  write_file(dir / "xqrplyr.dat", players, tools::encode_player);
  // One filler record is enough for these files to exist.
  tools::write_records(dir / "xqrorg.dat", {tools::filler_record(244, 1)});
  tools::write_records(dir / "xqrpark.dat", {tools::filler_record(154, 1)});
}

}  // namespace fixture
