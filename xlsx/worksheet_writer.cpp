#include "xlsx/worksheet_writer.h"

#include <charconv>
#include <cstdio>
#include <map>

#include <pugixml.hpp>

#include "xlsx/text_width.h"
#include "xlsx/xml_text.h"
#include "xlsx/xml_util.h"

namespace xlsx {
namespace {

void append_number(std::string& out, double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

void append_int(std::string& out, int64_t v) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}


// Resolves cells' styles to xf indexes, giving cells without a number format of
// their own the format of their column.
class XfResolver {
 public:
  XfResolver(const Worksheet& ws, StyleTable& table, StylesPart& styles) : ws_(ws), table_(table), styles_(styles) {}

  // 0 means no s attribute.
  uint32_t cell(int col, uint32_t style) {
    const auto fmt = ws_.column_formats().find(col);
    if (fmt == ws_.column_formats().end() || !table_.at(style).number_format.empty()) {
      return style == 0 ? 0 : styles_.xf(table_, style);
    }
    auto [it, added] = with_column_format_.try_emplace({style, &fmt->second}, 0);
    if (added) {
      Style s = table_.at(style);
      s.number_format = fmt->second;
      it->second = styles_.xf(table_, table_.intern(s));
    }
    return it->second;
  }

 private:
  const Worksheet& ws_;
  StyleTable& table_;
  StylesPart& styles_;
  std::map<std::pair<uint32_t, const std::string*>, uint32_t> with_column_format_;  // (style, column format) -> xf
};

void write_cols(std::string& out, const Worksheet& ws, XfResolver& xf) {
  std::map<int, std::pair<double, uint32_t>> cols;  // width (0: default), style
  for (const auto& [col, width] : ws.column_widths()) cols[col].first = width;
  for (const auto& [col, fmt] : ws.column_formats()) cols[col].second = xf.cell(col, 0);
  if (cols.empty()) return;
  out += "<cols>";
  for (const auto& [col, c] : cols) {
    out += "<col min=\"";
    append_int(out, col);
    out += "\" max=\"";
    append_int(out, col);
    out += "\" width=\"";
    append_number(out, c.first > 0 ? c.first : 9.140625);
    out += '"';
    if (c.second) {
      out += " style=\"";
      append_int(out, c.second);
      out += '"';
    }
    if (c.first > 0) out += " customWidth=\"1\"";
    out += "/>";
  }
  out += "</cols>";
}

void write_pane(std::string& out, const Worksheet& ws, bool tab_selected) {
  out += "<sheetViews><sheetView";
  if (tab_selected) out += " tabSelected=\"1\"";
  out += " workbookViewId=\"0\"";
  const auto frozen = ws.frozen();
  if (!frozen || (frozen->row == 1 && frozen->col == 1)) {
    out += "/></sheetViews>";
    return;
  }
  const std::string top_left = cell_name(frozen->row, frozen->col);
  const bool split_cols = frozen->col > 1, split_rows = frozen->row > 1;
  const char* pane = split_cols && split_rows ? "bottomRight" : split_cols ? "topRight" : "bottomLeft";
  out += "><pane";
  if (split_cols) out += " xSplit=\"" + std::to_string(frozen->col - 1) + "\"";
  if (split_rows) out += " ySplit=\"" + std::to_string(frozen->row - 1) + "\"";
  out += " topLeftCell=\"" + top_left + "\" activePane=\"" + pane + "\" state=\"frozen\"/>";
  out += "<selection pane=\"" + std::string(pane) + "\" activeCell=\"" + top_left + "\" sqref=\"" + top_left + "\"/>";
  out += "</sheetView></sheetViews>";
}

double row_font_size(const Worksheet& ws, int row, int last_col) {
  double size = 0;
  for (int col = 1; col <= last_col; ++col) {
    if (const Cell* c = ws.cell(row, col)) size = std::max(size, ws.styles().at(c->style).font.size);
  }
  return size;
}

void write_rows(std::string& out, const Worksheet& ws, XfResolver& xf) {
  const int last_col = ws.last_col();
  const double default_size = ws.styles().default_font().size;
  for (int row = 1; row <= ws.last_row(); ++row) {
    bool any = false;
    for (int col = 1; col <= last_col && !any; ++col) any = ws.cell(row, col) != nullptr;
    if (!any) continue;
    out += "<row r=\"";
    append_int(out, row);
    out += '"';
    if (const double size = row_font_size(ws, row, last_col); size > default_size) {
      out += " ht=\"";
      append_number(out, row_height(size));
      out += "\" customHeight=\"1\"";
    }
    out += '>';
    for (int col = 1; col <= last_col; ++col) {
      const Cell* c = ws.cell(row, col);
      if (!c) continue;
      out += "<c r=\"";
      out += column_name(col);
      append_int(out, row);
      out += '"';
      if (const uint32_t s = xf.cell(col, c->style)) {
        out += " s=\"";
        append_int(out, s);
        out += '"';
      }
      if (c->kind == CellKind::Number) {
        out += "><v>";
        append_number(out, c->number);
        out += "</v></c>";
      } else if (c->kind == CellKind::Text) {
        const std::string& text = ws.text(*c);
        const bool keep_space = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                                  text.back() == '\t' || text.find('\n') != std::string::npos);
        out += keep_space ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
        append_cell_text(out, text);
        out += "</t></is></c>";
      } else {
        out += "/>";
      }
    }
    out += "</row>";
  }
}

// printOptions, pageMargins, pageSetup and headerFooter, in the schema's order.
void write_page_setup(std::string& out, const PageSetup& page) {
  if (page.centre_horizontally) out += "<printOptions horizontalCentered=\"1\"/>";
  out += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
  if (page.landscape || page.fit_to_width) {
    out += "<pageSetup";
    if (page.landscape) out += " orientation=\"landscape\"";
    if (page.fit_to_width) out += " fitToWidth=\"1\" fitToHeight=\"0\"";
    out += "/>";
  }
  if (!page.footer.empty()) {
    out += "<headerFooter><oddFooter>";
    append_escaped(out, page.footer);
    out += "</oddFooter></headerFooter>";
  }
}

}  // namespace


std::string worksheet_xml(const Worksheet& ws, StyleTable& table, StylesPart& styles, bool tab_selected,
                          bool drawing, const std::string& tab_colour) {
  XfResolver xf(ws, table, styles);
  std::string out;
  out.reserve(256 + static_cast<size_t>(ws.last_row()) * static_cast<size_t>(ws.last_col()) * 24);
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  const int rows = ws.last_row(), cols = ws.last_col();
  const PageSetup& page = ws.page_setup();
  if (page.fit_to_width || !tab_colour.empty()) {
    out += "<sheetPr>" + tab_colour;
    if (page.fit_to_width) out += "<pageSetUpPr fitToPage=\"1\"/>";
    out += "</sheetPr>";
  }
  out += "<dimension ref=\"";
  out += rows && cols ? range_name({1, 1, rows, cols}) : "A1";
  out += "\"/>";
  write_pane(out, ws, tab_selected);
  out += "<sheetFormatPr defaultRowHeight=\"15\"/>";
  write_cols(out, ws, xf);
  out += "<sheetData>";
  write_rows(out, ws, xf);
  out += "</sheetData>";
  if (!ws.merges().empty()) {
    out += "<mergeCells count=\"" + std::to_string(ws.merges().size()) + "\">";
    for (const auto& m : ws.merges()) out += "<mergeCell ref=\"" + range_name(m) + "\"/>";
    out += "</mergeCells>";
  }
  write_page_setup(out, page);
  if (drawing) out += "<drawing r:id=\"rId1\"/>";
  out += "</worksheet>";
  return out;
}

std::string tab_colour_of(std::string_view sheet_xml) {
  const auto head = sheet_xml.substr(0, sheet_xml.find("sheetData"));  // it stands in the sheet's properties
  const size_t at = head.find("tabColor");
  const size_t open = at == std::string_view::npos ? at : head.rfind('<', at);
  const size_t close = at == std::string_view::npos ? at : head.find('>', at);
  if (open == std::string_view::npos || close == std::string_view::npos) return "";
  std::string element(head.substr(open, close - open + 1));
  if (element.size() > 1 && element[element.size() - 2] != '/') element.insert(element.size() - 1, "/");
  pugi::xml_document doc;
  if (!load_within_budget(doc, element, pugi::parse_minimal)) return "";
  std::string out = "<tabColor";
  for (auto a : doc.first_child().attributes()) {
    const std::string_view name = a.name();
    if (name != "rgb" && name != "theme" && name != "tint" && name != "indexed" && name != "auto") continue;
    out += " " + std::string(name) + "=\"";
    append_escaped(out, a.value());
    out += "\"";
  }
  return out + "/>";
}

}  // namespace xlsx
