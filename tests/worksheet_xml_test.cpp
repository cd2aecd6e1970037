// A sheet's cells as XML: the markup of each kind of cell, texts that need
// escaping or kept spaces beside those written as they are, and every text
// read back as it was.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "xlsx/detail/sheet_xfs.h"
#include "xlsx/detail/styles_part.h"
#include "xlsx/worksheet.h"
#include "xlsx/detail/worksheet_writer.h"

using namespace xlsx;

namespace {

// Builds a styles part from a new-workbook template, plus the SheetXfs that map the sheet's styles
// to style indexes. out starts with text so the test can show that worksheet_xml replaces it
// rather than appending.
std::string sheet_xml(Worksheet& ws, StyleTable& table) {
  StylesPart styles(StylesPart::new_workbook_xml());
  const SheetXfs xfs(ws, table, styles);
  std::string out = "left over from the sheet before";
  worksheet_xml(out, ws, xfs, false);
  return out;
}

// Returns the text from the first `from` through the end of the first `to` after it, or "" when
// either is missing.
std::string between(const std::string& xml, const std::string& from, const std::string& to) {
  const size_t a = xml.find(from);
  const size_t b = a == std::string::npos ? a : xml.find(to, a);
  return b == std::string::npos ? "" : xml.substr(a, b + to.size() - a);
}

}  // namespace

TEST(WorksheetXml, EachKindOfCellHasItsMarkup) {
  StyleTable table;
  Worksheet ws("S", table);
  ws.range("A1").set_value(12);
  ws.range("B1").set_value(0.25);
  ws.range("B1").set_bold(true);
  ws.range("C1").set_value("'Apr 05");
  ws.range("D1").set_value("Tom & Jerry");
  ws.range("E1").set_value(" lead");
  ws.range("F1").set_bold(true);
  // A1 has the default style and gets no s attribute. B1 and F1 share one bold style, s="1", even
  // though F1 is empty. C1's quote mark gives it s="2".
  const std::string xml = sheet_xml(ws, table);
  EXPECT_EQ(between(xml, "<sheetData>", "</sheetData>"),
            "<sheetData><row r=\"1\"><c r=\"A1\"><v>12</v></c><c r=\"B1\" s=\"1\"><v>0.25</v></c>"
            "<c r=\"C1\" s=\"2\" t=\"inlineStr\"><is><t>Apr 05</t></is></c>"
            "<c r=\"D1\" t=\"inlineStr\"><is><t>Tom &amp; Jerry</t></is></c>"
            "<c r=\"E1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t></is></c>"
            "<c r=\"F1\" s=\"1\"/></row></sheetData>");
  EXPECT_EQ(xml.find("left over"), std::string::npos);
}

TEST(WorksheetXml, TextsReadBackAsWritten) {
  const std::vector<std::string> texts{"NYB", "@NYB", std::string(128, 'x'), std::string(129, 'y'), "a_b", "x<y>z",
                                       "say \"hi\"", " lead", "trail ", "\tTab", "two\nlines", "caf\xc3\xa9",
                                       "\xe6\x9d\xb1\xe4\xba\xac", "100%", "a'b"};
  StyleTable table;
  Worksheet ws("S", table);
  for (size_t i = 0; i < texts.size(); ++i) {
    // The apostrophe keeps every entry as text, so entries such as "100%" are not read as numbers.
    ws.range("A" + std::to_string(i + 1)).set_value("'" + texts[i]);
  }
  const std::string xml = sheet_xml(ws, table);
  pugi::xml_document doc;
  // parse_ws_pcdata keeps text nodes made only of whitespace, which the default parse drops, so
  // reading does not lose what was written.
  ASSERT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << xml;
  std::vector<std::string> read;
  for (auto c : doc.child("worksheet").child("sheetData").select_nodes("row/c")) {
    // Each row has one cell, read in document order, which is the order of the texts.
    read.push_back(c.node().child("is").child("t").text().get());
  }
  EXPECT_EQ(read, texts);
}
