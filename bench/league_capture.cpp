/*
 * Prepares each benchmark's working folder, writing the sample season into it only when its season
 * folder is missing, and runs every team through sheet::run_league with a CaptureListener that may
 * keep each finished sheet's cells.
 */
#include "bench/league_capture.h"

#include <unistd.h>

#include <cstdio>

#include "season/season_tables.h"
#include "sheet/league.h"
#include "tools/sample_season.h"

namespace bench {

std::filesystem::path sample_work_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("gamelog-bench-" + name + "-" + std::to_string(::getpid()));
  if (!std::filesystem::exists(d / "season")) tools::write_sample_season(d / "season", {});
  return d;
}

void run_league(const std::filesystem::path& work, std::vector<CapturedSheet>* keep) {
  const auto book = work / "league.xlsx";
  // Removed first, so that every run starts with no workbook at that path.
  std::filesystem::remove(book);
  CaptureListener listener(keep);
  season::SeasonTables tables;
  sheet::run_league({work / "season", {}, book, {}, {}}, tables, listener);
}

void CaptureListener::player_failed(const std::string& player, const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", player.c_str(), reason.c_str());
}

}  // namespace bench
