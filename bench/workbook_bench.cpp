// A team-sized workbook (40 sheets of 185 rows and 42 columns, styled like a
// game log) written by our engine and, in the same run, by libxlsxwriter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench/game_log_plan.h"
#include "bench/ratio_reporter.h"
#include "bench/yardstick.h"
#include "xlsx/workbook.h"

namespace {

constexpr int kSheets = 40, kRows = 185, kCols = 42;

std::filesystem::path out_dir() {
  // Made once per process, on first use; the pid in its name keeps concurrent runs apart.
  static const auto dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("gamelog-bench-wb-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Swaps the low and high bytes of a 0xRRGGBB value and keeps the middle one: 0x123456 becomes
// 0x563412, the order passed to the range colour setters below.
uint32_t bgr(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// The cells our engine wrote, for the yardstick to write the same.
std::vector<bench::CapturedSheet>& captured() {
  // Filled only by write_ours with keep_cells, in sheet order; BM_Libxlsxwriter writes whatever it
  // holds, so main fills it before the benchmarks run.
  static std::vector<bench::CapturedSheet> sheets;
  return sheets;
}

// Builds the given number of game-log sheets from bench::game_log_plan and saves them to path,
// replacing any earlier file; with keep_cells, each sheet is captured as it finishes.
void write_ours(const std::filesystem::path& path, int sheets, bool keep_cells = false) {
  std::filesystem::remove(path);
  auto wb = xlsx::Workbook::add(path);
  if (keep_cells) wb.on_sheet_finished([](const xlsx::Worksheet& ws) { captured().push_back(bench::capture(ws)); });
  for (int s = 0; s < sheets; ++s) {
    const auto plan = bench::game_log_plan(s, kRows, kCols);
    auto& ws = wb.add_sheet(plan.name);
    ws.range("A1:C1").merge();
    ws.range("A2:C2").merge();
    ws.columns("O").set_number_format("0.0");
    for (const auto& c : plan.cells) {
      auto r = ws.range(xlsx::cell_name(c.row, c.col));
      if (c.is_text) {
        r.set_value(c.date ? "'" + c.text : c.text);
      } else {
        r.set_value(c.number);
      }
      if (c.rate) r.set_number_format("#.000");
    }
    const std::string last = xlsx::column_name(kCols);
    // Rows 4 to 185, from column V to the last column, get the log fill and font colour 0.
    for (int row = 4; row <= kRows; ++row) {
      auto block = ws.range("V" + std::to_string(row) + ":" + last + std::to_string(row));
      block.set_interior_color(bgr(bench::kLogFill));
      block.set_font_color(0);
    }
    // Rows 3 to 185 across every column; each of its four outer edges gets a thin continuous line.
    const auto frame_address = "A3:" + last + std::to_string(kRows);
    auto frame = ws.range(frame_address);
    for (auto e : {xlsx::Edge::Top, xlsx::Edge::Left, xlsx::Edge::Right, xlsx::Edge::Bottom}) {
      frame.set_border_line_style(e, xlsx::LineStyle::Continuous);
      frame.set_border_weight(e, xlsx::Weight::Thin);
    }
    frame.set_font_name("Tahoma");
    frame.set_bold(true);
    ws.range("A3:" + last + "3").set_interior_color(bgr(bench::kHeaderFill));
    ws.range("A1:" + last + "3").set_font_color(bgr(bench::kHeaderLetters));
    frame.set_font_size(8);
    ws.range("A1:A2").set_font_size(16.8);
    ws.range("D4").select();
    ws.freeze_panes();
    ws.columns("A:" + last).autofit();
  }
  wb.save();
}

void BM_OurEngine(benchmark::State& state) {
  for (auto _ : state) write_ours(out_dir() / "ours.xlsx", kSheets);
  // Adds the size of the last file written as a "bytes" counter beside the timing.
  state.counters["bytes"] = double(std::filesystem::file_size(out_dir() / "ours.xlsx"));
}

void BM_Libxlsxwriter(benchmark::State& state) {
  for (auto _ : state) bench::write_with_libxlsxwriter(out_dir() / "yardstick.xlsx", captured());
  state.counters["bytes"] = double(std::filesystem::file_size(out_dir() / "yardstick.xlsx"));
}

BENCHMARK(BM_OurEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxlsxwriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto peak = [](int sheets) {
    return bench::child_peak_memory_mib([sheets] { write_ours(out_dir() / ("mem-" + std::to_string(sheets) + ".xlsx"), sheets); });
  };
  // Peak memory is measured in forked children first, before the capture below grows this process,
  // whose memory a later child would inherit.
  const double one = peak(1), team = peak(kSheets), four_teams = peak(4 * kSheets);
  // Fills captured() once, so BM_Libxlsxwriter writes the same 40 sheets that BM_OurEngine builds.
  write_ours(out_dir() / "capture.xlsx", kSheets, true);
  std::printf("our engine, peak memory: 1 sheet %.1f MiB, %d sheets %.1f MiB, %d sheets %.1f MiB\n", one, kSheets, team,
              4 * kSheets, four_teams);
  const int code = bench::run_with_ratios(argc, argv, {{"BM_OurEngine", "BM_Libxlsxwriter"}});
  std::filesystem::remove_all(out_dir());
  return code;
}
