/*
 * Copies a finished worksheet's cells, styles, merges, frozen pane and column widths into a
 * CapturedSheet, and writes such sheets again with libxlsxwriter in constant-memory mode. Styles
 * are numbered per sheet during capture. They become libxlsxwriter formats shared across the whole
 * workbook through a text key, so equal styles from different sheets share one format.
 */
#include "bench/yardstick.h"

#include <xlsxwriter.h>

#include <map>

namespace bench {

CapturedSheet capture(const xlsx::Worksheet& ws) {
  CapturedSheet s;
  s.name = ws.name();
  // Maps a style number together with the format shown for it to a captured style's index, so one
  // style shown under two number formats becomes two entries.
  std::map<std::pair<uint32_t, std::string>, uint32_t> index;
  // Scans rows, then columns, from 1, so cells come out in row order, as constant-memory writing
  // needs; positions without a cell are skipped.
  for (int r = 1; r <= ws.last_row(); ++r) {
    for (int c = 1; c <= ws.last_col(); ++c) {
      const xlsx::Cell* cell = ws.cell(r, c);
      if (!cell) continue;
      const std::string& shown = ws.shown_format(c, *cell);
      auto [it, added] = index.try_emplace({cell->style, shown}, static_cast<uint32_t>(s.styles.size()));
      if (added) {
        s.styles.push_back(ws.styles().at(cell->style));
        // The stored style's own number format is replaced by the one actually shown.
        s.styles.back().number_format = shown;
      }
      s.cells.push_back({r, c, cell->kind, cell->number, cell->kind == xlsx::CellKind::Text ? ws.text(*cell) : "",
                         it->second});
    }
  }
  s.merges = ws.merges();
  s.frozen = ws.frozen();
  s.widths.assign(ws.column_widths().begin(), ws.column_widths().end());
  return s;
}

namespace {

lxw_format* make_format(lxw_workbook* wb, const xlsx::Style& s) {
  lxw_format* f = workbook_add_format(wb);
  format_set_font_name(f, s.font.name.c_str());
  format_set_font_size(f, s.font.size);
  if (s.font.bold) format_set_bold(f);
  if (s.font.italic) format_set_italic(f);
  if (s.font.colour != xlsx::kNoColour) format_set_font_color(f, s.font.colour);
  if (s.fill != xlsx::kNoColour) {
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, s.fill);
  }
  if (s.number_format != "General") format_set_num_format(f, s.number_format.c_str());
  using xlsx::Edge;
  using xlsx::Line;
  // Any edge line other than None is written as thin, so other styles and weights look alike here.
  auto line = [&](Edge e) { return s.borders[static_cast<int>(e)] == Line::None ? LXW_BORDER_NONE : LXW_BORDER_THIN; };
  format_set_left(f, line(Edge::Left));
  format_set_top(f, line(Edge::Top));
  format_set_right(f, line(Edge::Right));
  format_set_bottom(f, line(Edge::Bottom));
  if (s.alignment.horizontal == xlsx::HAlign::Center) format_set_align(f, LXW_ALIGN_CENTER);
  // Each centring is set with its own call, so a style centred both ways gets both flags.
  if (s.alignment.vertical == xlsx::VAlign::Center) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
  if (s.alignment.shrink_to_fit) format_set_shrink(f);
  return f;
}

// Joins every field that make_format reads, so two styles with equal keys get the same format.
std::string key(const xlsx::Style& s) {
  return s.number_format + '|' + s.font.name + '|' + std::to_string(s.font.size) + '|' + std::to_string(s.font.bold) +
         std::to_string(s.font.italic) + '|' + std::to_string(s.font.colour) + '|' + std::to_string(s.fill) + '|' +
         std::to_string(int(s.borders[0])) + std::to_string(int(s.borders[1])) + std::to_string(int(s.borders[2])) +
         std::to_string(int(s.borders[3])) + '|' + std::to_string(int(s.alignment.horizontal)) +
         std::to_string(int(s.alignment.vertical)) + std::to_string(s.alignment.shrink_to_fit);
}

}  // namespace

bool write_with_libxlsxwriter(const std::filesystem::path& path, const std::vector<CapturedSheet>& sheets) {
  // Constant-memory mode: rows written in order and flushed as they go, the
  // library's fastest and leanest way.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  std::map<std::string, lxw_format*> formats;
  // A format is made only the first time a key appears; later styles with that key, in any sheet,
  // reuse it.
  auto format_of = [&](const xlsx::Style& s) {
    auto [it, added] = formats.try_emplace(key(s), nullptr);
    if (added) it->second = make_format(wb, s);
    return it->second;
  };
  for (const auto& sheet : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.c_str());
    // One format per captured style, in the same order, so CapturedCell::style indexes it
    // directly.
    std::vector<lxw_format*> sheet_formats;
    for (const auto& style : sheet.styles) sheet_formats.push_back(format_of(style));
    for (const auto& [col, width] : sheet.widths) worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);
    for (const auto& c : sheet.cells) {
      // Captured rows and columns count from 1 and libxlsxwriter's from 0: row 4, column 22 is
      // written at (3, 21).
      const auto row = lxw_row_t(c.row - 1);
      const auto col = lxw_col_t(c.col - 1);
      lxw_format* f = sheet_formats[c.style];
      if (c.kind == xlsx::CellKind::Number) {
        worksheet_write_number(ws, row, col, c.number, f);
      } else if (c.kind == xlsx::CellKind::Text) {
        worksheet_write_string(ws, row, col, c.text.c_str(), f);
      } else {
        // Any kind other than number or text is written as a blank cell that keeps its format.
        worksheet_write_blank(ws, row, col, f);
      }
    }
    for (const auto& m : sheet.merges) {
      worksheet_merge_range(ws, lxw_row_t(m.first_row - 1), lxw_col_t(m.first_col - 1), lxw_row_t(m.last_row - 1),
                            lxw_col_t(m.last_col - 1), "", nullptr);
    }
    if (sheet.frozen) worksheet_freeze_panes(ws, lxw_row_t(sheet.frozen->row - 1), lxw_col_t(sheet.frozen->col - 1));
  }
  // Closing writes out the file; the result is whether libxlsxwriter reported no error.
  return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace bench
