// The whole pipeline (reading the season, computing and writing the sheets)
// for one team and for every team of the sample season, against libxlsxwriter
// merely writing the same cells, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench/ratio_reporter.h"
#include "bench/yardstick.h"
#include "sheet/process.h"
#include "tools/sample_season.h"

namespace {

constexpr int kTeams = 30;

const std::filesystem::path& work() {
  static const auto dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("gamelog-bench-pipeline-" + std::to_string(::getpid()));
    tools::write_sample_season(d / "season", {});
    return d;
  }();
  return dir;
}

class Capture : public sheet::ProcessListener {
 public:
  explicit Capture(std::vector<bench::CapturedSheet>* sheets) : sheets_(sheets) {}
  void player_started(int, int, const std::string&) override {}
  void sheet_written(const std::string&) override {}
  void player_failed(const std::string& player, const std::string& reason) override {
    std::fprintf(stderr, "%s: %s\n", player.c_str(), reason.c_str());
  }
  void sheet_finished(const xlsx::Worksheet& ws) override {
    if (sheets_) sheets_->push_back(bench::capture(ws));
  }

 private:
  std::vector<bench::CapturedSheet>* sheets_;
};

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

BENCHMARK(BM_PipelineOneTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterOneTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipelineAllTeams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterAllTeams)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const double one = bench::child_peak_memory_mib([] { run_team(1); });
  const double all = bench::child_peak_memory_mib([] {
    for (int t = 1; t <= kTeams; ++t) run_team(t);
  });
  std::printf("pipeline, peak memory: one team %.1f MiB, every team in turn %.1f MiB\n", one, all);
  for (int t = 1; t <= kTeams; ++t) run_team(t, &captured()[t]);
  const int code = bench::run_with_ratios(
      argc, argv, {{"BM_PipelineOneTeam", "BM_LibxlsxwriterOneTeam"}, {"BM_PipelineAllTeams", "BM_LibxlsxwriterAllTeams"}});
  std::filesystem::remove_all(work());
  return code;
}
