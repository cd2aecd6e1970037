#pragma once
// Writes season-file records from their decoded form, at the same offsets the
// readers use. For the sample season and the tests' fixtures; the program
// itself never writes a season folder.
#include <filesystem>
#include <vector>

#include "season/game_record.h"
#include "season/player_file.h"
#include "season/team_file.h"

namespace tools {

using Record = std::vector<unsigned char>;

Record encode_team(const season::TeamRecord& t);
Record encode_player(const season::PlayerRecord& p);
Record encode_game(const season::GameRecord& g);

// A record of the given length whose first int16 fields hold the values
// given: the organisation and park files only have to exist and be non-empty.
Record filler_record(size_t length, int16_t first_value);

// Writes the records one after another into path (replacing it).
void write_records(const std::filesystem::path& path, const std::vector<Record>& records);

}  // namespace tools
