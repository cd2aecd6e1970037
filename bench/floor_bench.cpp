// How near the league run comes to what this machine can do at best: its
// parts measured on their own, in the same process as the run and its
// yardstick. The floor is the season read, the sheets' XML made by a tight
// writer from the same cells (no styles to resolve, no escaping), that XML
// compressed (by the engine's compressor with its CRC, on one core and on
// two; and by libdeflate level 1 beside it, for the floor of each), and the
// workbook's bytes written and flushed to disk. On two cores the XML and its
// compression can share the cores: floor = read + (emit + deflate) / 2 + write.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "bench/league_capture.h"
#include "bench/ratio_reporter.h"
#include "bench/yardstick.h"
#include "season/game_index.h"
#include "season/season_tables.h"
#include "xlsx/cell_address.h"
#include "xlsx/deflate.h"
#include "xlsx/package.h"

namespace {

const std::filesystem::path& work() {
  static const auto dir = bench::sample_work_dir("floor");
  return dir;
}

void run_league(std::vector<bench::CapturedSheet>* keep = nullptr) { bench::run_league(work(), keep); }

struct League {
  std::vector<bench::CapturedSheet> cells;  // every sheet's cells, as the run made them
  std::vector<std::string> xml;             // every sheet's XML, as the run wrote it
  std::string file;                         // the workbook's bytes
};

League& league() {
  static League l = [] {
    League made;
    run_league(&made.cells);
    auto package = xlsx::Package::open(work() / "league.xlsx");
    for (const auto& part : package.parts()) {
      if (part.rfind("xl/worksheets/sheet", 0) == 0) made.xml.push_back(package.read(part));
    }
    std::ifstream in(work() / "league.xlsx", std::ios::binary);
    made.file.assign(std::istreambuf_iterator<char>(in), {});
    return made;
  }();
  return l;
}

size_t xml_bytes() {
  size_t n = 0;
  for (const auto& x : league().xml) n += x.size();
  return n;
}

// The sheet's cells as XML, written as tightly as it can be: pieces copied
// into a buffer with room enough, numbers by to_chars.
size_t emit(const bench::CapturedSheet& sheet, std::vector<char>& out, const std::vector<std::string>& columns) {
  char* at = out.data();
  const auto put = [&at](std::string_view s) { at = std::copy(s.begin(), s.end(), at); };
  put("<sheetData>");
  int row = 0;
  for (const auto& c : sheet.cells) {
    if (c.row != row) {
      if (row) put("</row>");
      row = c.row;
      put("<row r=\"");
      at = std::to_chars(at, at + 12, row).ptr;
      put("\">");
    }
    put("<c r=\"");
    put(columns[static_cast<size_t>(c.col)]);
    at = std::to_chars(at, at + 12, c.row).ptr;
    put("\" s=\"");
    at = std::to_chars(at, at + 12, c.style).ptr;
    if (c.kind == xlsx::CellKind::Number) {
      put("\"><v>");
      at = std::to_chars(at, at + 32, c.number).ptr;
      put("</v></c>");
    } else if (c.kind == xlsx::CellKind::Text) {
      put("\" t=\"inlineStr\"><is><t>");
      put(c.text);
      put("</t></is></c>");
    } else {
      put("\"/>");
    }
  }
  if (row) put("</row>");
  put("</sheetData>");
  return static_cast<size_t>(at - out.data());
}

void BM_FloorSeasonRead(benchmark::State& state) {
  for (auto _ : state) {
    season::SeasonTables tables;
    const season::SeasonFolder folder(work() / "season");
    tables.load_season(folder);
    benchmark::DoNotOptimize(season::GameIndex::build(folder));
  }
}

void BM_FloorXmlEmit(benchmark::State& state) {
  std::vector<std::string> columns(1);
  for (int c = 1; c <= 64; ++c) columns.push_back(xlsx::column_name(c));
  std::vector<char> out(64 << 20);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& sheet : league().cells) bytes += emit(sheet, out, columns);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["MB"] = double(bytes) / 1e6;
}

void deflate(size_t first, size_t step) {
  xlsx::Deflater deflater;
  for (size_t i = first; i < league().xml.size(); i += step) benchmark::DoNotOptimize(deflater.compress(league().xml[i]));
}

void BM_FloorDeflateOneCore(benchmark::State& state) {
  for (auto _ : state) deflate(0, 1);
  state.counters["MB"] = double(xml_bytes()) / 1e6;
}

// libdeflate level 1 with its CRC, as the engine used it before ISA-L.
size_t libdeflate_all() {
  libdeflate_compressor* c = libdeflate_alloc_compressor(1);
  std::string out;
  size_t total = 0;
  for (const auto& xml : league().xml) {
    out.resize(libdeflate_deflate_compress_bound(c, xml.size()));
    benchmark::DoNotOptimize(libdeflate_crc32(0, xml.data(), xml.size()));
    total += libdeflate_deflate_compress(c, xml.data(), xml.size(), out.data(), out.size());
  }
  libdeflate_free_compressor(c);
  return total;
}

size_t engine_all() {
  xlsx::Deflater deflater;
  size_t total = 0;
  for (const auto& xml : league().xml) total += deflater.compress(xml).data.size();
  return total;
}

void BM_FloorDeflateLibdeflateOneCore(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(libdeflate_all());
}

void BM_FloorDeflateTwoCores(benchmark::State& state) {
  for (auto _ : state) {
    std::thread other([] { deflate(1, 2); });
    deflate(0, 2);
    other.join();
  }
}

void BM_FloorWrite(benchmark::State& state) {
  const auto path = work() / "written.xlsx";
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string& bytes = league().file;
    for (size_t done = 0; fd >= 0 && done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (fd >= 0) ::fsync(fd), ::close(fd);
  }
  state.counters["MB"] = double(league().file.size()) / 1e6;
}

void BM_PipelineLeague(benchmark::State& state) {
  for (auto _ : state) run_league();
}

void BM_LibxlsxwriterLeague(benchmark::State& state) {
  for (auto _ : state) bench::write_with_libxlsxwriter(work() / "yardstick-league.xlsx", league().cells);
}

BENCHMARK(BM_FloorSeasonRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorXmlEmit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDeflateOneCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDeflateLibdeflateOneCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDeflateTwoCores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipelineLeague)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibxlsxwriterLeague)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TZ", ":/etc/localtime", 0);  // as gamelog does: no look at /etc/localtime for every part's date
  std::printf("the league: %zu sheets, %.1f MB of sheet XML, a %.1f MB workbook\n", league().xml.size(),
              double(xml_bytes()) / 1e6, double(league().file.size()) / 1e6);
  const auto t = bench::run_benchmarks(argc, argv);
  const auto at = [&t](const char* name) {
    const auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
  };
  const double read = at("BM_FloorSeasonRead"), emitted = at("BM_FloorXmlEmit"), one = at("BM_FloorDeflateOneCore"),
               write = at("BM_FloorWrite"), run = at("BM_PipelineLeague"), yard = at("BM_LibxlsxwriterLeague");
  if (run <= 0 || yard <= 0 || one <= 0) return t.empty() ? 1 : 0;  // a filter left some out
  const double floor_one_core = read + emitted + one + write;
  const double floor_two_cores = read + (emitted + one) / 2 + write;
  std::printf("floor: %.0f ms on one core, %.0f ms on two (libxlsxwriter %.0f ms: %.2f and %.2f of it)\n",
              floor_one_core, floor_two_cores, yard, floor_one_core / yard, floor_two_cores / yard);
  if (const double other = at("BM_FloorDeflateLibdeflateOneCore"); other > 0) {
    const double xml = double(xml_bytes());
    std::printf("deflate on one core: %s %.0f ms, %.1f %% of the XML; libdeflate level 1 %.0f ms, %.1f %%; "
                "floor on two cores with libdeflate %.0f ms\n",
                xlsx::Deflater::method(), one, 100 * double(engine_all()) / xml, other, 100 * double(libdeflate_all()) / xml,
                read + (emitted + other) / 2 + write);
  }
  std::printf("BM_PipelineLeague / floor on two cores = %.2f\n", run / floor_two_cores);
  std::printf("BM_PipelineLeague / floor on one core = %.2f\n", run / floor_one_core);
  std::printf("BM_PipelineLeague / BM_LibxlsxwriterLeague = %.2f\n", run / yard);
  std::filesystem::remove_all(work());
  return 0;
}
