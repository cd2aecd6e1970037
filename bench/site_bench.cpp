// The whole league's web site against the whole league's workbook, both from
// the sample season in one run each (reading the season, building the
// sheets, writing the pages or the workbook), in the same process; and the
// peak memory of each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/league_capture.h"
#include "bench/ratio_reporter.h"
#include "sheet/site.h"

namespace {

const std::filesystem::path& work() {
  static const auto dir = bench::sample_work_dir("site");
  return dir;
}

// The league's site, written afresh (an earlier one is replaced).
void run_site() {
  bench::CaptureListener listener(nullptr);
  season::SeasonTables tables;
  sheet::run_site({.season_dir = work() / "season", .teams = {}, .site_dir = work() / "site", .colours = {}}, tables, listener);
}

void BM_SiteLeague(benchmark::State& state) {
  for (auto _ : state) run_site();
}

void BM_WorkbookLeague(benchmark::State& state) {
  for (auto _ : state) bench::run_league(work(), nullptr);
}

BENCHMARK(BM_SiteLeague)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbookLeague)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TZ", ":/etc/localtime", 0);  // as gamelog does
  const double site = bench::child_peak_memory_mib([] { run_site(); });
  const double book = bench::child_peak_memory_mib([] { bench::run_league(work(), nullptr); });
  std::printf("the league in one run, peak memory: its site %.1f MiB, its workbook %.1f MiB\n", site, book);
  const int code = bench::run_with_ratios(argc, argv, {{"BM_SiteLeague", "BM_WorkbookLeague"}});
  std::filesystem::remove_all(work());
  return code;
}
