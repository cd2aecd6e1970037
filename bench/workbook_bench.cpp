// A team-sized workbook (40 sheets of 185 rows and 42 columns, styled like a
// game log) written by our engine and, in the same run, by libxlsxwriter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>

#include "bench/game_log_plan.h"
#include "bench/ratio_reporter.h"
#include "sheet/workbook.h"

namespace {

constexpr int kSheets = 40, kRows = 185, kCols = 42;

std::filesystem::path out_dir() {
  static const auto dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("gamelog-bench-wb-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

uint32_t bgr(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

void write_ours(const std::filesystem::path& path, int sheets) {
  std::filesystem::remove(path);
  auto wb = sheet::Workbook::add(path);
  for (int s = 0; s < sheets; ++s) {
    const auto plan = bench::game_log_plan(s, kRows, kCols);
    auto& ws = wb.add_sheet(plan.name);
    ws.range("A1:C1").merge();
    ws.range("A2:C2").merge();
    ws.columns("O").set_number_format("0.0");
    for (const auto& c : plan.cells) {
      auto r = ws.range(sheet::cell_name(c.row, c.col));
      if (c.is_text) {
        r.set_value(c.style == bench::PlanStyle::Date ? "'" + c.text : c.text);
      } else {
        r.set_value(c.number);
      }
      if (c.style == bench::PlanStyle::Rate) r.set_number_format("#.000");
    }
    const std::string last = sheet::column_name(kCols);
    for (int row = 4; row <= kRows; ++row) {
      auto block = ws.range("V" + std::to_string(row) + ":" + last + std::to_string(row));
      block.set_interior_color(bgr(bench::kLogFill));
      block.set_font_color(0);
    }
    const auto frame_address = "A3:" + last + std::to_string(kRows);
    auto frame = ws.range(frame_address);
    for (int e : {sheet::xl::kEdgeTop, sheet::xl::kEdgeLeft, sheet::xl::kEdgeRight, sheet::xl::kEdgeBottom}) {
      frame.set_border_line_style(e, sheet::xl::kContinuous);
      frame.set_border_weight(e, sheet::xl::kThin);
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

void write_yardstick(const std::filesystem::path& path, int sheets) {
  lxw_workbook* wb = workbook_new(path.c_str());
  auto make = [&](bool bold, uint32_t fill, uint32_t font_colour, const char* num_format, double size) {
    lxw_format* f = workbook_add_format(wb);
    format_set_font_name(f, "Tahoma");
    format_set_font_size(f, size);
    if (bold) format_set_bold(f);
    if (fill) format_set_bg_color(f, fill);
    if (font_colour) format_set_font_color(f, font_colour);
    if (num_format) format_set_num_format(f, num_format);
    format_set_border(f, LXW_BORDER_NONE);
    return f;
  };
  lxw_format* title = make(true, bench::kHeaderFill, bench::kHeaderLetters, nullptr, 16.8);
  format_set_align(title, LXW_ALIGN_CENTER);
  format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
  format_set_shrink(title);
  lxw_format* header = make(true, bench::kHeaderFill, bench::kHeaderLetters, nullptr, 8);
  lxw_format* plain = make(true, 0, 0, nullptr, 8);
  lxw_format* innings = make(true, 0, 0, "0.0", 8);
  lxw_format* date = make(true, 0, 0, nullptr, 8);
  lxw_format* to_date = make(true, bench::kLogFill, 0, nullptr, 8);
  lxw_format* rate = make(true, bench::kLogFill, 0, "#.000", 8);
  lxw_format* summary = make(true, bench::kSummaryFill, 0, nullptr, 8);
  lxw_format* innings_column = make(false, 0, 0, "0.0", 11);
  for (int s = 0; s < sheets; ++s) {
    const auto plan = bench::game_log_plan(s, kRows, kCols);
    lxw_worksheet* ws = workbook_add_worksheet(wb, plan.name.c_str());
    worksheet_set_column(ws, 14, 14, 5, innings_column);
    for (const auto& c : plan.cells) {
      lxw_format* f = c.style == bench::PlanStyle::Title     ? title
                      : c.style == bench::PlanStyle::Header  ? header
                      : c.style == bench::PlanStyle::Date    ? date
                      : c.style == bench::PlanStyle::ToDate  ? to_date
                      : c.style == bench::PlanStyle::Rate    ? rate
                      : c.style == bench::PlanStyle::Innings ? innings
                      : c.style == bench::PlanStyle::Summary ? summary
                                                             : plain;
      if (c.is_text) {
        worksheet_write_string(ws, lxw_row_t(c.row - 1), lxw_col_t(c.col - 1), c.text.c_str(), f);
      } else {
        worksheet_write_number(ws, lxw_row_t(c.row - 1), lxw_col_t(c.col - 1), c.number, f);
      }
    }
    worksheet_merge_range(ws, 0, 0, 0, 2, plan.cells[0].text.c_str(), title);
    worksheet_merge_range(ws, 1, 0, 1, 2, plan.cells[1].text.c_str(), title);
    worksheet_freeze_panes(ws, 3, 3);
    for (int col = 0; col < kCols; ++col) worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), 6, nullptr);
  }
  if (workbook_close(wb) != LXW_NO_ERROR) std::fprintf(stderr, "libxlsxwriter failed\n");
}

void BM_OurEngine(benchmark::State& state) {
  for (auto _ : state) write_ours(out_dir() / "ours.xlsx", kSheets);
  state.counters["bytes"] = double(std::filesystem::file_size(out_dir() / "ours.xlsx"));
}

void BM_Libxlsxwriter(benchmark::State& state) {
  for (auto _ : state) write_yardstick(out_dir() / "yardstick.xlsx", kSheets);
  state.counters["bytes"] = double(std::filesystem::file_size(out_dir() / "yardstick.xlsx"));
}

BENCHMARK(BM_OurEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxlsxwriter)->Unit(benchmark::kMillisecond);

// Peak memory of a child process that writes the given number of sheets.
double child_peak_mib(int sheets) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    write_ours(out_dir() / ("mem-" + std::to_string(sheets) + ".xlsx"), sheets);
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const double one = child_peak_mib(1), team = child_peak_mib(kSheets), four_teams = child_peak_mib(4 * kSheets);
  std::printf("our engine, peak memory: 1 sheet %.1f MiB, %d sheets %.1f MiB, %d sheets %.1f MiB\n", one, kSheets, team,
              4 * kSheets, four_teams);
  const int code = bench::run_with_ratios(argc, argv, {{"BM_OurEngine", "BM_Libxlsxwriter"}});
  std::filesystem::remove_all(out_dir());
  return code;
}
