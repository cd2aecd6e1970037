// Building the game-by-game index on a large league, against a plain
// sequential read of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "bench/ratio_reporter.h"
#include "season/fields.h"
#include "season/game_index.h"
#include "tools/sample_season.h"

namespace {

const std::filesystem::path& league() {
  static const auto dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("gamelog-bench-league-" + std::to_string(::getpid()));
    tools::write_sample_season(d, {2026, 61, 60, 162});
    return d;
  }();
  return dir;
}

// Reads the file in 1 MiB chunks and touches one field of every record.
void BM_PlainRead(benchmark::State& state) {
  const auto path = league() / "xqrgbg.dat";
  std::vector<unsigned char> buffer(292 * 3591);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    long sum = 0;
    ssize_t n;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
      for (ssize_t off = 0; off + 292 <= n; off += 292) sum += season::read_i16(buffer, size_t(off) + 12);
    }
    ::close(fd);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}

void BM_BuildIndex(benchmark::State& state) {
  const season::SeasonFolder folder(league());
  for (auto _ : state) {
    auto index = season::GameIndex::build(folder);
    benchmark::DoNotOptimize(index);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(league() / "xqrgbg.dat")));
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  league();
  const int code = bench::run_with_ratios(argc, argv, {{"BM_BuildIndex", "BM_PlainRead"}});
  std::filesystem::remove_all(league());
  return code;
}
