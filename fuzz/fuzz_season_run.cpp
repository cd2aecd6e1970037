// The run, from a fuzzed season folder to a new workbook that must be sound.
// The input is a byte that chooses the run, then a packed season (see
// season_input.h): run 0 writes the whole first team; any other, the player
// of that team's roster that run picks (a team run costs a whole roster of
// sheets, so the fuzzer mostly runs one player).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/package_check.h"
#include "fuzz/season_input.h"
#include "text/number_text.h"
#include "season/season_tables.h"
#include "sheet/process.h"
#include "tests/temp_dir.h"

namespace {

struct Quiet : sheet::ProcessListener {
  void player_started(int, int, const std::string&) override {}
  void sheet_written(const std::string&) override {}
  void player_failed(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || !fuzzing::unpack_season(data + 1, size - 1)) return 0;
  const uint8_t run = data[0];
  const auto& folder = fuzzing::season_folder();
  season::SeasonTables tables;  // fresh for each input, so that every finding replays on its own
  const auto load = tables.load_folder(season::SeasonFolder(folder));
  if (load.teams.empty()) return 0;
  const int team_no = load.teams.front().team_no;
  std::optional<int> player;
  if (run != 0) {
    const auto roster = season::roster_entries(load.team_records, tables.players(), team_no);
    if (roster.empty()) return 0;
    player = text::parse_number<int>(roster[run % roster.size()].number);
    if (!player) return 0;
  }
  static const fixture::TempDir books;  // beside the season folder, which is never written
  const auto book = books / "book.xlsx";
  std::filesystem::remove(book);
  Quiet quiet;
  try {
    const auto summary = sheet::run_process({folder, team_no, player, book, {}}, tables, quiet);
    if (summary.saved) fuzzing::check_package(book);
  } catch (const std::exception&) {
    fuzzing::require(!std::filesystem::exists(book), "a failed run leaves no new workbook");
  }
  return 0;
}
