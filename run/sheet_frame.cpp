#include "run/sheet_frame.h"

#include <algorithm>

#include "xlsx/sheet_name.h"

namespace run {
namespace {

void title_cell(xlsx::Range r) {
  r.set_bold(true);
  r.set_horizontal_alignment(xlsx::HAlign::Center);
  r.set_vertical_alignment(xlsx::VAlign::Center);
  r.set_wrap_text(false);
  r.set_orientation(0);
  r.set_add_indent(false);
  r.set_shrink_to_fit(true);
}

}  // namespace

std::string sheet_name(const RunInputs& who, const season::TeamTable& teams, const char* suffix, bool numbered) {
  const std::string name = "(" + teams.row(who.player_team).abbreviation + ") " + who.player_name;
  // Cut before them, the suffix keeps a two-way player's two sheets apart,
  // and the number two players whose names are cut alike.
  const std::string tail = (numbered ? "-" + std::to_string(who.player_idx) : "") + (suffix ? suffix : "");
  if (tail.empty()) return name;
  return xlsx::first_characters(name, xlsx::kSheetNameLimit - tail.size()) + tail;
}

std::string team_title(const season::TeamRow& team) { return team.city + " " + team.nickname; }

void write_title_block(xlsx::Worksheet& ws, const RunInputs& who, const season::TeamTable& teams) {
  ws.range("A1:C1").merge();
  ws.range("A2:C2").merge();
  ws.range("A1").set_value(who.player_name);
  ws.range("A2").set_value(team_title(teams.row(who.player_team)));
  title_cell(ws.range("A1"));
  title_cell(ws.range("A2"));
}

xlsx::Worksheet& create_sheet(xlsx::Workbook& wb, const std::string& name, const RunInputs& who,
                               const season::TeamTable& teams) {
  wb.delete_sheet(name);
  xlsx::Worksheet& ws = wb.add_sheet(name);
  write_title_block(ws, who, teams);
  return ws;
}

std::vector<int> rate_chart_columns(const stats::SheetKind& kind) {
  std::vector<int> columns;
  for (size_t i = 0; i < kind.to_date.size(); ++i) {
    const auto item = kind.to_date[i].item;
    if (item == stats::Item::Avg || item == stats::Item::Obp || item == stats::Item::Slg || item == stats::Item::Era) {
      columns.push_back(kind.first_to_date + static_cast<int>(i));
    }
  }
  return columns;
}

void add_rate_chart(xlsx::Worksheet& ws, const stats::SheetKind& kind, const RunInputs& who, int year, int last_log_row) {
  constexpr int kFirstLogRow = 4, kHeaderRow = 3;
  if (last_log_row < kFirstLogRow) return;
  xlsx::LineChart chart;
  chart.title = who.player_name + (year > 0 ? ", " + std::to_string(year) : "");
  chart.categories = {kFirstLogRow, 1, last_log_row, 1};  // the dates
  for (const int col : rate_chart_columns(kind)) {
    chart.series.push_back({{kHeaderRow, col, kHeaderRow, col}, {kFirstLogRow, col, last_log_row, col}});
  }
  const int left = kind.last_column() + 2;  // one column clear of the table
  chart.anchor = {kHeaderRow, left, kHeaderRow + 19, left + 9};
  ws.add_chart(std::move(chart));
  // Printed, the table keeps the size it has without the chart, which stands
  // outside the print area: one page wide is the table's width.
  auto page = ws.page_setup();
  page.print_area = {1, 1, std::max(ws.last_row(), kHeaderRow), kind.last_column()};
  ws.set_page_setup(page);
}

void freeze_panes(xlsx::Worksheet& ws) {
  ws.range("D4").select();
  ws.freeze_panes();
}

void finish_sheet(stats::SheetCursor& at, const colours::ColourSettings& c) {
  const std::string last = at.kind.last_col;
  auto body = at.ws.range("A3:" + last + std::to_string(at.row));
  using xlsx::Edge;
  for (Edge edge : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) body.set_border_line_style(edge, xlsx::LineStyle::Continuous);
  for (Edge edge : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) body.set_border_weight(edge, xlsx::Weight::Thin);
  body.set_font(c.font_name, c.font_bold, c.font_italic, c.font_size);
  auto header = at.ws.range("A3:" + last + "3");
  header.set_bold(true);
  header.set_interior_color(c.header.interior);
  auto title = at.ws.range("A1:A2");
  title.set_font_name(c.font_name);
  title.set_interior_color(c.header.interior);
  at.ws.range("A1:" + last + "3").set_font_color(c.header.letters);
  title.set_bold(true);
  title.set_font_size(c.font_size * colours::kTitleScale);
  at.ws.columns("A:" + last).autofit();
  // Printed: landscape, one page wide, the title and header rows on every page.
  at.ws.set_page_setup({true, true, true, 1, 3, "&L&A&RPage &P of &N"});
}

}  // namespace run
