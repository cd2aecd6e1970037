#include "xlsx/detail/worksheet_writer.h"

#include <algorithm>
#include <charconv>
#include <map>

#include <pugixml.hpp>

#include "xlsx/detail/text_width.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"
#include "xlsx/detail/xml_writer.h"

namespace xlsx {
namespace {

void write_cols(XmlWriter& x, const Worksheet& ws, const SheetXfs& xfs) {
  std::map<int, std::pair<double, uint32_t>> cols;  // width (0: default), style
  for (const auto& [col, width] : ws.column_widths()) cols[col].first = width;
  for (const auto& [col, fmt] : ws.column_formats()) cols[col].second = xfs.cell(col, 0);
  if (cols.empty()) return;
  x.start("cols");
  for (const auto& [col, c] : cols) {
    x.start("col").attribute("min", col).attribute("max", col).attribute("width", c.first > 0 ? c.first : 9.140625);
    if (c.second) x.attribute("style", c.second);
    if (c.first > 0) x.attribute("customWidth", "1");
    x.end();
  }
  x.end();
}

void write_pane(XmlWriter& x, const Worksheet& ws, bool tab_selected) {
  x.start("sheetViews").start("sheetView");
  if (tab_selected) x.attribute("tabSelected", "1");
  x.attribute("workbookViewId", "0");
  const auto frozen = ws.frozen();
  if (frozen && (frozen->row > 1 || frozen->col > 1)) {
    const std::string top_left = cell_name(frozen->row, frozen->col);
    const bool split_cols = frozen->col > 1, split_rows = frozen->row > 1;
    const char* pane = split_cols && split_rows ? "bottomRight" : split_cols ? "topRight" : "bottomLeft";
    x.start("pane");
    if (split_cols) x.attribute("xSplit", frozen->col - 1);
    if (split_rows) x.attribute("ySplit", frozen->row - 1);
    x.attribute("topLeftCell", top_left).attribute("activePane", pane).attribute("state", "frozen").end();
    x.start("selection").attribute("pane", pane).attribute("activeCell", top_left).attribute("sqref", top_left).end();
  }
  x.end().end();
}

// "B12": the columns' names, made once per sheet, and the digits of the row at hand.
class CellNames {
 public:
  explicit CellNames(int last_col) {
    for (int col = 1; col <= last_col; ++col) columns_.push_back(column_name(col));
  }
  void set_row(int row) {
    const auto [end, ec] = std::to_chars(digits_, digits_ + sizeof digits_, row);
    digit_count_ = static_cast<size_t>(end - digits_);
  }
  // Writes the name of the cell of column col at at; returns its end.
  char* put(char* at, int col) const {
    const std::string& letters = columns_[static_cast<size_t>(col - 1)];
    return std::copy(digits_, digits_ + digit_count_, std::copy(letters.begin(), letters.end(), at));
  }

 private:
  std::vector<std::string> columns_;
  char digits_[12];
  size_t digit_count_ = 0;
};

char* append(char* at, std::string_view piece) { return std::copy(piece.begin(), piece.end(), at); }

// Text that a cell's XML holds as it is (nothing to escape, no spaces to
// keep) and that fits the writer's room with its markup.
bool plain_cell_text(const std::string& text) {
  constexpr size_t kLongest = 128;
  return !text.empty() && text.size() <= kLongest && text.front() != ' ' && text.back() != ' ' &&
         text.front() != '\t' && text.back() != '\t' && XmlWriter::is_plain(text) &&
         text.find('_') == std::string::npos;
}

// Most cells, made in place: a number, an empty cell, or a plain text; the
// reference, style index and value need no escaping.
void write_plain_cell(XmlWriter& x, const CellNames& names, int col, uint32_t xf, const Cell& c, const std::string* text) {
  char* at = names.put(append(x.room(), "<c r=\""), col);
  if (xf) at = std::to_chars(append(at, "\" s=\""), at + 16, xf).ptr;
  if (text) {
    at = append(append(append(at, "\" t=\"inlineStr\"><is><t>"), *text), "</t></is></c>");
  } else if (c.kind == CellKind::Number) {
    at = append(XmlWriter::number_text(append(at, "\"><v>"), c.number), "</v></c>");
  } else {
    at = append(at, "\"/>");
  }
  x.commit(at);
}

void write_cell(XmlWriter& x, const Worksheet& ws, const SheetXfs& xfs, const CellNames& names, const Cell& c, int col) {
  const uint32_t xf = xfs.cell(col, c.style);
  if (c.kind != CellKind::Text) return write_plain_cell(x, names, col, xf, c, nullptr);
  const std::string& text = ws.text(c);
  if (plain_cell_text(text)) return write_plain_cell(x, names, col, xf, c, &text);
  char ref[24];
  x.start("c").attribute("r", std::string_view(ref, static_cast<size_t>(names.put(ref, col) - ref)));
  if (xf) x.attribute("s", xf);
  const bool keep_space = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                            text.back() == '\t' || text.find('\n') != std::string::npos);
  x.attribute("t", "inlineStr").start("is").start("t");
  if (keep_space) x.attribute("xml:space", "preserve");
  x.cell_text(text).end().end();
  x.end();
}

void write_rows(XmlWriter& x, const Worksheet& ws, const SheetXfs& xfs) {
  CellNames names(ws.last_col());
  for (int row = 1; row <= ws.last_row(); ++row) {
    const auto cells = ws.row(row);
    bool any = false;
    double size = 0;  // the largest font of the row
    for (const Cell& c : cells) {
      if (c.kind == CellKind::None) continue;
      any = true;
      size = std::max(size, xfs.font_size(c.style));
    }
    if (!any) continue;
    x.start("row").attribute("r", row);
    if (size > xfs.default_font_size()) x.attribute("ht", row_height(size)).attribute("customHeight", "1");
    names.set_row(row);
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].kind != CellKind::None) write_cell(x, ws, xfs, names, cells[i], static_cast<int>(i) + 1);
    }
    x.end();
  }
}

// printOptions, pageMargins, pageSetup and headerFooter, in the schema's order.
void write_page_setup(XmlWriter& x, const PageSetup& page) {
  if (page.centre_horizontally) x.start("printOptions").attribute("horizontalCentered", "1").end();
  x.start("pageMargins").attribute("left", "0.7").attribute("right", "0.7").attribute("top", "0.75");
  x.attribute("bottom", "0.75").attribute("header", "0.3").attribute("footer", "0.3").end();
  if (page.landscape || page.fit_to_width) {
    x.start("pageSetup");
    if (page.landscape) x.attribute("orientation", "landscape");
    if (page.fit_to_width) x.attribute("fitToWidth", "1").attribute("fitToHeight", "0");
    x.end();
  }
  if (!page.footer.empty()) x.start("headerFooter").element("oddFooter", page.footer).end();
}

}  // namespace


void worksheet_xml(std::string& out, const Worksheet& ws, const SheetXfs& xfs, bool tab_selected, bool drawing,
                   const std::string& tab_colour) {
  out.clear();
  out.reserve(256 + static_cast<size_t>(ws.last_row()) * static_cast<size_t>(ws.last_col()) * 48);
  XmlWriter x(out);
  x.declaration().start("worksheet");
  x.attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
  x.attribute("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  const int rows = ws.last_row(), cols = ws.last_col();
  const PageSetup& page = ws.page_setup();
  if (page.fit_to_width || !tab_colour.empty()) {
    x.start("sheetPr").raw(tab_colour);
    if (page.fit_to_width) x.start("pageSetUpPr").attribute("fitToPage", "1").end();
    x.end();
  }
  x.start("dimension").attribute("ref", rows && cols ? range_name({1, 1, rows, cols}) : "A1").end();
  write_pane(x, ws, tab_selected);
  x.start("sheetFormatPr").attribute("defaultRowHeight", "15").end();
  write_cols(x, ws, xfs);
  x.start("sheetData");
  write_rows(x, ws, xfs);
  x.end();
  if (!ws.merges().empty()) {
    x.start("mergeCells").attribute("count", ws.merges().size());
    for (const auto& m : ws.merges()) x.start("mergeCell").attribute("ref", range_name(m)).end();
    x.end();
  }
  write_page_setup(x, page);
  if (drawing) x.start("drawing").attribute("r:id", "rId1").end();
  x.end();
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
  std::string out;
  XmlWriter x(out);
  x.start("tabColor");
  for (auto a : doc.first_child().attributes()) {
    const std::string_view name = a.name();
    if (name == "rgb" || name == "theme" || name == "tint" || name == "indexed" || name == "auto") {
      x.attribute(name, a.value());
    }
  }
  x.end();
  return out;
}

}  // namespace xlsx
