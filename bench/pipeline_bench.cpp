// The whole pipeline (reading the season, computing and writing the sheets)
// for one team, for every team in separate runs, and for the whole league in
// one run, against libxlsxwriter (constant-memory mode) merely writing the
// same cells, in the same run; and one player into the league's workbook
// against the same player into a new one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/league_capture.h"
#include "bench/ratio_reporter.h"
#include "bench/yardstick.h"
#include "sheet/league.h"
#include "sheet/process.h"

namespace {

constexpr int kTeams = 30;

const std::filesystem::path& work() {
  static const auto dir = bench::sample_work_dir("pipeline");
  return dir;
}

using Capture = bench::CaptureListener;

// Team number t of the sample season into a new workbook of its own.
void run_team(int team, std::vector<bench::CapturedSheet>* keep = nullptr) {
  const auto book = work() / ("team" + std::to_string(team) + ".xlsx");
  std::filesystem::remove(book);
  Capture listener(keep);
  season::SeasonTables tables;
  sheet::run_process({work() / "season", team, std::nullopt, book, {}}, tables, listener);
}

std::vector<std::vector<bench::CapturedSheet>>& captured() {
  static std::vector<std::vector<bench::CapturedSheet>> teams(kTeams + 1);
  return teams;
}

void BM_PipelineOneTeam(benchmark::State& state) {
  for (auto _ : state) run_team(1);
}

void BM_LibxlsxwriterOneTeam(benchmark::State& state) {
  for (auto _ : state) bench::write_with_libxlsxwriter(work() / "yardstick1.xlsx", captured()[1]);
}

void BM_PipelineAllTeams(benchmark::State& state) {
  for (auto _ : state) {
    for (int t = 1; t <= kTeams; ++t) run_team(t);
  }
}

void BM_LibxlsxwriterAllTeams(benchmark::State& state) {
  for (auto _ : state) {
    for (int t = 1; t <= kTeams; ++t) {
      bench::write_with_libxlsxwriter(work() / ("yardstick" + std::to_string(t) + ".xlsx"), captured()[t]);
    }
  }
}

// Every team in one run, into one workbook.
void run_league(std::vector<bench::CapturedSheet>* keep = nullptr) { bench::run_league(work(), keep); }

std::vector<bench::CapturedSheet>& league_sheets() {
  static std::vector<bench::CapturedSheet> sheets;
  return sheets;
}

void BM_PipelineLeague(benchmark::State& state) {
  for (auto _ : state) run_league();
}

void BM_LibxlsxwriterLeague(benchmark::State& state) {
  for (auto _ : state) bench::write_with_libxlsxwriter(work() / "yardstick-league.xlsx", league_sheets());
}

// One player (team 1's first) into a copy of the league's workbook, and into a new one.
void run_player(const std::filesystem::path& book) {
  Capture listener(nullptr);
  season::SeasonTables tables;
  sheet::run_process({work() / "season", 1, 10001, book, {}}, tables, listener);
}

void BM_PlayerIntoLeagueWorkbook(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(work() / "league-kept.xlsx", work() / "league-copy.xlsx",
                               std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    run_player(work() / "league-copy.xlsx");
  }
}

void BM_PlayerIntoNewWorkbook(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(work() / "player.xlsx");
    state.ResumeTiming();
    run_player(work() / "player.xlsx");
  }
}

BENCHMARK(BM_PipelineOneTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterOneTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipelineAllTeams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterAllTeams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipelineLeague)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterLeague)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerIntoLeagueWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerIntoNewWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TZ", ":/etc/localtime", 0);  // as gamelog does: no look at /etc/localtime for every part's date
  const double one = bench::child_peak_memory_mib([] { run_team(1); });
  const double all = bench::child_peak_memory_mib([] {
    for (int t = 1; t <= kTeams; ++t) run_team(t);
  });
  const double league = bench::child_peak_memory_mib([] { run_league(); });
  std::printf("pipeline, peak memory: one team %.1f MiB, every team in turn %.1f MiB, the league in one run %.1f MiB\n",
              one, all, league);
  for (int t = 1; t <= kTeams; ++t) run_team(t, &captured()[t]);
  run_league(&league_sheets());
  std::filesystem::copy_file(work() / "league.xlsx", work() / "league-kept.xlsx");
  const int code = bench::run_with_ratios(argc, argv,
                                          {{"BM_PipelineOneTeam", "BM_LibxlsxwriterOneTeam"},
                                           {"BM_PipelineAllTeams", "BM_LibxlsxwriterAllTeams"},
                                           {"BM_PipelineLeague", "BM_LibxlsxwriterLeague"},
                                           {"BM_PlayerIntoLeagueWorkbook", "BM_PlayerIntoNewWorkbook"}});
  std::filesystem::remove_all(work());
  return code;
}
