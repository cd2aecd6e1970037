// The season readers and the game index: one input packed into a whole season
// folder. The input starts with a byte that chooses the run (below) and four
// 16-bit lengths, of the team, player, organisation and park files; the rest
// is the game-by-game file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "fuzz/package_check.h"
#include "season/game_index.h"
#include "season/number_text.h"
#include "season/season_tables.h"
#include "sheet/process.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("gamelog-fuzz-season-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void write(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(folder() / name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                        static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const uint8_t run = data[0];
  ++data, --size;
  const char* names[] = {"xqrteam.dat", "xqrplyr.dat", "xqrorg.dat", "xqrpark.dat"};
  size_t at = 8;
  for (int i = 0; i < 4; ++i) {
    const size_t want = size_t(data[2 * i]) | size_t(data[2 * i + 1]) << 8;
    const size_t take = std::min(want, size - at);
    write(names[i], data + at, take);
    at += take;
  }
  write("xqrgbg.dat", data + at, size - at);
  const season::SeasonFolder season(folder());
  season::SeasonTables tables;  // fresh for each input, so that every finding replays on its own
  const auto load = tables.load_folder(season);
  const auto index = season::GameIndex::build(season);
  for (const auto& team : load.teams) {
    for (const auto& entry : season::roster_entries(load.team_records, tables.players(), team.team_no)) {
      (void)entry;
    }
  }
  for (int row = 0; row <= season::PlayerTable::kLast; row += 997) {
    if (const auto id = tables.players().game_log_number(row)) {
      for (const auto& team : load.teams) {
        const season::PlayerGames games(index.games(*id, team.team_no));
        (void)games.has_stats();
      }
    }
  }
  // A run into a new workbook writes and saves a whole package, and costs far
  // more than all the rest: one input in eight runs a player of the first team
  // (run / 8 picks which), one in 256 (run 0) the whole team.
  if (load.teams.empty() || run % 8 != 0) return 0;
  const int team_no = load.teams.front().team_no;
  std::optional<int> player;
  if (run != 0) {
    const auto roster = season::roster_entries(load.team_records, tables.players(), team_no);
    if (roster.empty()) return 0;
    player = season::parse_number<int>(roster[(run / 8) % roster.size()].number);
    if (!player) return 0;
  }
  const auto book = folder().parent_path() / (folder().filename().string() + ".xlsx");
  std::filesystem::remove(book);
  struct Quiet : sheet::ProcessListener {
    void player_started(int, int, const std::string&) override {}
    void sheet_written(const std::string&) override {}
    void player_failed(const std::string&, const std::string&) override {}
  } quiet;
  try {
    const auto summary = sheet::run_process({folder(), team_no, player, book, {}}, tables, quiet);
    if (summary.saved) fuzzing::check_package(book);
  } catch (const std::exception&) {
    fuzzing::require(!std::filesystem::exists(book), "a failed run leaves no new workbook");
  }
  return 0;
}
