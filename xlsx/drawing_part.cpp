/*
 * Writes a sheet's drawing part, one chart part per line chart, and the relationships part that
 * links them, all through XmlWriter. drawing_xml gives chart i a two-cell anchor whose graphic
 * frame points at relationship rId(i+1). relationships_xml numbers its targets rId1, rId2, ... in
 * the order given, so the chart targets must be passed in the same order as the charts. Series
 * names, categories and values are absolute references into the named sheet.
 */
#include "xlsx/detail/drawing_part.h"

#include <iterator>

#include "xlsx/cell_address.h"
#include "xlsx/detail/xml_writer.h"

namespace xlsx {
namespace {

// relationships_xml appends the type's last word to this, as "chart" becomes
// ".../relationships/chart".
constexpr const char* kRelationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Each series its own colour, drawn explicitly: a workbook need not have a theme to take them from.
constexpr const char* kLineColours[] = {"1F4E9A", "C0392B", "2E8B57", "8E44AD", "D68910"};

// 'Sheet''s name'!$A$4:$A$30
std::string reference(const std::string& sheet, const Rect& r) {
  // The name is always quoted, and each quote in it is doubled: Bob's becomes 'Bob''s'.
  std::string quoted = "'";
  for (char c : sheet) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  auto absolute = [](int row, int col) { return "$" + column_name(col) + "$" + std::to_string(row); };
  std::string ref = quoted + "'!" + absolute(r.first_row, r.first_col);
  // A single cell stays one reference ("'S'!$A$4"); anything wider becomes a first:last range.
  if (r.rows() > 1 || r.cols() > 1) ref += ":" + absolute(r.last_row, r.last_col);
  return ref;
}

// <c:f>'Sheet'!$A$4:$A$30</c:f>
void formula(XmlWriter& x, const std::string& sheet, const Rect& r) { x.element("c:f", reference(sheet, r)); }

// An element that holds one value: <c:name val="value"/>.
void val(XmlWriter& x, std::string_view name, std::string_view value) { x.start(name).attribute("val", value).end(); }
void val(XmlWriter& x, std::string_view name, int64_t value) { x.start(name).attribute("val", value).end(); }

void marker(XmlWriter& x, const char* tag, int row, int col) {
  // The markers count from zero while the rectangles count from one, so row 4, column 1 becomes
  // xdr:row 3, xdr:col 0; zero offsets pin the chart to the cell's corner.
  x.start(tag).element("xdr:col", col - 1).element("xdr:colOff", 0).element("xdr:row", row - 1);
  x.element("xdr:rowOff", 0).end();
}

void graphic_frame(XmlWriter& x, size_t i) {
  x.start("xdr:graphicFrame").attribute("macro", "");
  x.start("xdr:nvGraphicFramePr");
  // Ids start at 2 and names at "Chart 1" for the first chart.
  x.start("xdr:cNvPr").attribute("id", i + 2).attribute("name", "Chart " + std::to_string(i + 1)).end();
  x.start("xdr:cNvGraphicFramePr").end().end();
  // Offset and extent stay zero here; the anchor's two markers place and size the frame.
  x.start("xdr:xfrm").start("a:off").attribute("x", "0").attribute("y", "0").end();
  x.start("a:ext").attribute("cx", "0").attribute("cy", "0").end().end();
  x.start("a:graphic").start("a:graphicData").attribute("uri", "http://schemas.openxmlformats.org/drawingml/2006/chart");
  x.start("c:chart").attribute("xmlns:c", "http://schemas.openxmlformats.org/drawingml/2006/chart");
  x.attribute("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  // The fourth end() closes the graphic frame itself, leaving the caller inside twoCellAnchor.
  x.attribute("r:id", "rId" + std::to_string(i + 1)).end().end().end().end();
}

void series(XmlWriter& x, const LineChart& chart, const std::string& sheet, size_t i) {
  const auto& s = chart.series[i];
  x.start("c:ser");
  // Index and order are both the series' position, so series are drawn and listed as given.
  val(x, "c:idx", static_cast<int64_t>(i));
  val(x, "c:order", static_cast<int64_t>(i));
  x.start("c:tx").start("c:strRef");
  formula(x, sheet, s.name);
  x.end().end();
  // The width is in EMUs: 19050 is a 1.5 pt line.
  x.start("c:spPr").start("a:ln").attribute("w", "19050").start("a:solidFill");
  // Colours cycle: a sixth series takes the first colour again.
  val(x, "a:srgbClr", kLineColours[i % std::size(kLineColours)]);
  x.end().end().end();
  x.start("c:marker");
  // Lines only, with no point markers.
  val(x, "c:symbol", "none");
  x.end();
  x.start("c:cat").start("c:strRef");
  formula(x, sheet, chart.categories);
  x.end().end();
  x.start("c:val").start("c:numRef");
  formula(x, sheet, s.values);
  x.end().end();
  val(x, "c:smooth", "0");
  x.end();
}

// The axis of categories (id 1, below) or of values (id 2, at the left).
void axis(XmlWriter& x, bool categories) {
  // Each axis crosses the other by id: categories are 1 and cross 2, values are 2 and cross 1.
  x.start(categories ? "c:catAx" : "c:valAx");
  val(x, "c:axId", categories ? "1" : "2");
  x.start("c:scaling");
  val(x, "c:orientation", "minMax");
  x.end();
  val(x, "c:delete", "0");
  val(x, "c:axPos", categories ? "b" : "l");
  // Gridlines are drawn for the value axis only.
  if (!categories) x.start("c:majorGridlines").end();
  x.start("c:numFmt").attribute("formatCode", "General").attribute("sourceLinked", "1").end();
  val(x, "c:tickLblPos", categories ? "low" : "nextTo");
  val(x, "c:crossAx", categories ? "2" : "1");
  val(x, "c:crosses", "autoZero");
  if (categories) {
    val(x, "c:auto", "1");
    val(x, "c:lblAlgn", "ctr");
    val(x, "c:lblOffset", "100");
    val(x, "c:noMultiLvlLbl", "0");
  } else {
    val(x, "c:crossBetween", "between");
  }
  x.end();
}

}  // namespace

std::string drawing_xml(const std::vector<LineChart>& charts) {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("xdr:wsDr");
  x.attribute("xmlns:xdr", "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing");
  x.attribute("xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main");
  for (size_t i = 0; i < charts.size(); ++i) {
    const Rect& a = charts[i].anchor;
    x.start("xdr:twoCellAnchor");
    marker(x, "xdr:from", a.first_row, a.first_col);
    // The to marker lies one past the last row and column, so the chart covers them fully: rows 4
    // to 20 run from xdr:row 3 to xdr:row 20.
    marker(x, "xdr:to", a.last_row + 1, a.last_col + 1);
    graphic_frame(x, i);
    // The second end() closes the twoCellAnchor.
    x.start("xdr:clientData").end().end();
  }
  // Closing the outermost element flushes the writer's buffer, so out is whole when returned.
  x.end();
  return out;
}

std::string chart_xml(const LineChart& chart, const std::string& sheet) {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("c:chartSpace");
  x.attribute("xmlns:c", "http://schemas.openxmlformats.org/drawingml/2006/chart");
  x.attribute("xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main");
  x.attribute("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  x.start("c:chart").start("c:title").start("c:tx").start("c:rich").start("a:bodyPr").end();
  // Closes a:r, a:p, c:rich and c:tx, leaving c:title open for its overlay flag.
  x.start("a:p").start("a:r").element("a:t", chart.title).end().end().end().end();
  val(x, "c:overlay", "0");
  x.end();
  val(x, "c:autoTitleDeleted", "0");
  x.start("c:plotArea").start("c:layout").end().start("c:lineChart");
  val(x, "c:grouping", "standard");
  val(x, "c:varyColors", "0");
  for (size_t i = 0; i < chart.series.size(); ++i) series(x, chart, sheet, i);
  // The axis ids listed after the series must match those that axis() writes just below.
  val(x, "c:marker", "1");
  val(x, "c:axId", "1");
  val(x, "c:axId", "2");
  x.end();
  axis(x, true);
  axis(x, false);
  x.end();
  x.start("c:legend");
  val(x, "c:legendPos", "r");
  val(x, "c:overlay", "0");
  x.end();
  val(x, "c:plotVisOnly", "1");
  val(x, "c:dispBlanksAs", "gap");
  x.end().end();
  return out;
}

std::string relationships_xml(const std::string& type, const std::vector<std::string>& targets) {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("Relationships").attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
  for (size_t i = 0; i < targets.size(); ++i) {
    // Ids follow the targets' order, as drawing_xml's r:ids expect.
    x.start("Relationship").attribute("Id", "rId" + std::to_string(i + 1));
    x.attribute("Type", kRelationshipTypes + type).attribute("Target", targets[i]).end();
  }
  x.end();
  return out;
}

}  // namespace xlsx
