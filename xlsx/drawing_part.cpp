#include "xlsx/drawing_part.h"

#include <iterator>

#include "xlsx/cell_address.h"
#include "xlsx/xml_text.h"

namespace xlsx {
namespace {

constexpr const char* kRelationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Each series its own colour, drawn explicitly: a workbook need not have a theme to take them from.
constexpr const char* kLineColours[] = {"1F4E9A", "C0392B", "2E8B57", "8E44AD", "D68910"};

// 'Sheet''s name'!$A$4:$A$30
std::string reference(const std::string& sheet, const Rect& r) {
  std::string quoted = "'";
  for (char c : sheet) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  auto absolute = [](int row, int col) { return "$" + column_name(col) + "$" + std::to_string(row); };
  std::string ref = quoted + "'!" + absolute(r.first_row, r.first_col);
  if (r.rows() > 1 || r.cols() > 1) ref += ":" + absolute(r.last_row, r.last_col);
  return ref;
}

void append_reference(std::string& out, const std::string& sheet, const Rect& r) {
  out += "<c:f>";
  append_escaped(out, reference(sheet, r));
  out += "</c:f>";
}

void append_marker(std::string& out, const char* tag, int row, int col) {
  out += std::string("<xdr:") + tag + "><xdr:col>" + std::to_string(col - 1) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
         std::to_string(row - 1) + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + tag + ">";
}

}  // namespace

std::string drawing_xml(const std::vector<LineChart>& charts) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
  for (size_t i = 0; i < charts.size(); ++i) {
    const Rect& a = charts[i].anchor;
    out += "<xdr:twoCellAnchor>";
    append_marker(out, "from", a.first_row, a.first_col);
    append_marker(out, "to", a.last_row + 1, a.last_col + 1);
    out += "<xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" + std::to_string(i + 2) +
           "\" name=\"Chart " + std::to_string(i + 1) +
           "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr>"
           "<xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm>"
           "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
           "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId" +
           std::to_string(i + 1) + "\"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>";
  }
  return out + "</xdr:wsDr>";
}

std::string chart_xml(const LineChart& chart, const std::string& sheet) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<c:chart><c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>";
  append_escaped(out, chart.title);
  out += "</a:t></a:r></a:p></c:rich></c:tx><c:overlay val=\"0\"/></c:title><c:autoTitleDeleted val=\"0\"/>"
         "<c:plotArea><c:layout/><c:lineChart><c:grouping val=\"standard\"/><c:varyColors val=\"0\"/>";
  for (size_t i = 0; i < chart.series.size(); ++i) {
    const auto& s = chart.series[i];
    out += "<c:ser><c:idx val=\"" + std::to_string(i) + "\"/><c:order val=\"" + std::to_string(i) + "\"/><c:tx><c:strRef>";
    append_reference(out, sheet, s.name);
    out += "</c:strRef></c:tx><c:spPr><a:ln w=\"19050\"><a:solidFill><a:srgbClr val=\"";
    out += kLineColours[i % std::size(kLineColours)];
    out += "\"/></a:solidFill></a:ln></c:spPr><c:marker><c:symbol val=\"none\"/></c:marker><c:cat><c:strRef>";
    append_reference(out, sheet, chart.categories);
    out += "</c:strRef></c:cat><c:val><c:numRef>";
    append_reference(out, sheet, s.values);
    out += "</c:numRef></c:val><c:smooth val=\"0\"/></c:ser>";
  }
  out += "<c:marker val=\"1\"/><c:axId val=\"1\"/><c:axId val=\"2\"/></c:lineChart>"
         "<c:catAx><c:axId val=\"1\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
         "<c:axPos val=\"b\"/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:tickLblPos val=\"low\"/>"
         "<c:crossAx val=\"2\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/>"
         "<c:lblOffset val=\"100\"/><c:noMultiLvlLbl val=\"0\"/></c:catAx>"
         "<c:valAx><c:axId val=\"2\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
         "<c:axPos val=\"l\"/><c:majorGridlines/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/>"
         "<c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"1\"/><c:crosses val=\"autoZero\"/>"
         "<c:crossBetween val=\"between\"/></c:valAx></c:plotArea>"
         "<c:legend><c:legendPos val=\"r\"/><c:overlay val=\"0\"/></c:legend><c:plotVisOnly val=\"1\"/>"
         "<c:dispBlanksAs val=\"gap\"/></c:chart></c:chartSpace>";
  return out;
}

std::string relationships_xml(const std::string& type, const std::vector<std::string>& targets) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (size_t i = 0; i < targets.size(); ++i) {
    out += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kRelationshipTypes + type + "\" Target=\"";
    append_escaped(out, targets[i]);
    out += "\"/>";
  }
  return out + "</Relationships>";
}

}  // namespace xlsx
