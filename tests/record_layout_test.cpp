// The record layouts against bytes laid out by hand at the offsets of the
// simulation's files, independent of the field tables under test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "season/game_record.h"
#include "season/player_file.h"
#include "season/team_file.h"
#include "tools/record_encoder.h"

using namespace season;

namespace {

using Bytes = std::vector<unsigned char>;

void i16(Bytes& b, size_t offset, int value) {
  b[offset] = static_cast<unsigned char>(value & 0xFF);
  b[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void text(Bytes& b, size_t offset, const char* bytes) { std::memcpy(b.data() + offset, bytes, std::strlen(bytes)); }

}  // namespace

TEST(RecordLayout, TeamRecordFromHandLaidBytes) {
  Bytes b(746);
  i16(b, 0, 0);       // status
  i16(b, 2, 12);      // team number
  i16(b, 6, 1987);    // year
  text(b, 15, "San Jos\xE9");           // city, Windows-1252
  text(b, 31, "Sixteen Letters!");      // nickname filling its 16 bytes
  text(b, 91, "SJB");                   // abbreviation
  i16(b, 98, 7);                        // second roster, slot 1
  i16(b, 98 + 2 * 79, -1);              // second roster, slot 80
  i16(b, 258, 10123);                   // roster, slot 1
  i16(b, 258 + 2 * 79, 32000);          // roster, slot 80
  const TeamRecord t = decode_team(b);
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.team_no, 12);
  EXPECT_EQ(t.year, 1987);
  EXPECT_EQ(t.city, "San José");
  EXPECT_EQ(t.nickname, "Sixteen Letters!");
  EXPECT_EQ(t.abbrev, "SJB");
  EXPECT_EQ(t.second_roster[0], 7);
  EXPECT_EQ(t.second_roster[79], -1);
  EXPECT_EQ(t.roster[0], 10123);
  EXPECT_EQ(t.roster[79], 32000);
  EXPECT_EQ(t.roster[1], 0);
  EXPECT_EQ(tools::encode_team(t), b);
}

TEST(RecordLayout, PlayerRecordFromHandLaidBytes) {
  Bytes b(656);
  i16(b, 0, 0);        // status
  i16(b, 4, 345);      // second player number
  i16(b, 6, 10345);    // player number
  i16(b, 8, 1);        // active
  i16(b, 10, 777);     // game-log number
  b[16] = 3;           // category
  b[106] = 3;          // player type
  text(b, 18, "Jos\xE9");             // first name
  text(b, 32, "Fourteen-Chars!!");    // last name filling its 16 bytes
  const PlayerRecord p = decode_player(b);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.second_no, 345);
  EXPECT_EQ(p.player_number, 10345);
  EXPECT_EQ(p.active, 1);
  EXPECT_EQ(p.game_log_no, 777);
  EXPECT_EQ(p.category, 3);
  EXPECT_EQ(p.player_type, 3);
  EXPECT_EQ(p.first_name, "José");
  EXPECT_EQ(p.last_name, "Fourteen-Chars!!");
  EXPECT_EQ(display_name(p), "Fourteen-Chars!!, José");
  EXPECT_EQ(tools::encode_player(p), b);
}

TEST(RecordLayout, GameRecordFromHandLaidBytes) {
  Bytes b(292);
  i16(b, 2, 1);      // entry number
  b[4] = 7;          // month
  b[5] = 4;          // day
  i16(b, 6, 3);      // home team
  i16(b, 8, 14);     // visiting team
  b[11] = 6;         // game type: the second post-season round
  i16(b, 12, 501);   // game-log number
  i16(b, 14, 14);    // his team
  // Batting: AB, R, RBI, H as int16; 2B, 3B, HR, HBP, SO, BB, IBB, SB, CS, SH, SF, GDP as bytes.
  i16(b, 34, 5);
  i16(b, 36, 2);
  i16(b, 38, 3);
  i16(b, 40, 4);
  b[42] = 1; b[43] = 0; b[44] = 2; b[45] = 1; b[46] = 1; b[48] = 2; b[50] = 1;
  b[51] = 3; b[52] = 1; b[54] = 1; b[55] = 2; b[56] = 1;
  // Pitching: BFP, OUTS, AB, H, SO, BB, R, ER as int16; W, L, SV, BS, HLD, SHO, CG, G, GS, HR as bytes.
  i16(b, 92, 30);
  i16(b, 94, -300);  // the int16 fields are signed
  i16(b, 96, 27);
  i16(b, 98, 6);
  i16(b, 100, 9);
  i16(b, 102, 2);
  i16(b, 106, 3);
  i16(b, 108, 2);
  b[119] = 1; b[120] = 0; b[121] = 0; b[123] = 0; b[124] = 0; b[132] = 1; b[133] = 1; b[134] = 1; b[136] = 1;
  b[112] = 1;
  const GameRecord g = decode_game(b);
  EXPECT_EQ(g.entry_no, 1);
  EXPECT_EQ(g.date_code(), 704);
  EXPECT_EQ(g.home_team, 3);
  EXPECT_EQ(g.visit_team, 14);
  EXPECT_EQ(g.game_type, 6);
  EXPECT_TRUE(g.postseason());
  EXPECT_EQ(g.player_no, 501);
  EXPECT_EQ(g.player_team, 14);
  const BattingLine batting = {5, 2, 4, 1, 0, 2, 3, 1, 2, 1, 1, 1, 2, 3, 1, 1};
  EXPECT_EQ(g.batting, batting);  // AB R H 2B 3B HR RBI HBP BB IBB SO SH SF SB CS GDP
  const PitchingLine pitching = {1, 0, 1, 1, 1, 1, 0, 0, 0, 30, 27, -300, 6, 3, 2, 2, 9, 1};
  EXPECT_EQ(g.pitching, pitching);  // W L G GS CG SHO SV BS HLD BFP AB OUTS H R ER BB SO HR
  EXPECT_TRUE(g.pitched());
  EXPECT_EQ(tools::encode_game(g), b);
}

TEST(RecordLayout, EncoderRefusesWhatAFieldCannotHold) {
  PlayerRecord p;
  p.first_name = "Fifteen-Letters";  // 15 bytes in a 14-byte field
  EXPECT_THROW(tools::encode_player(p), std::invalid_argument);
  GameRecord g;
  g.batting[B_2B] = 256;  // a byte field
  EXPECT_THROW(tools::encode_game(g), std::out_of_range);
}
