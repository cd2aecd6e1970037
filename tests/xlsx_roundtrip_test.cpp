// Workbooks written by the engine, read back by independent readers.
#include <gtest/gtest.h>

#include <set>

#include "xlsx/workbook.h"
#include "tests/external_readers.h"
#include "tests/temp_dir.h"

using namespace xlsx;

namespace {

// A small sheet with the kinds of content and formatting a game log has.
void write_sample_sheet(Worksheet& ws) {
  ws.range("A1:C1").merge();
  ws.range("A1").set_value("Doe, John");
  ws.range("A1").set_horizontal_alignment(HAlign::Center);
  ws.range("A1").set_vertical_alignment(VAlign::Center);
  ws.range("A1").set_shrink_to_fit(true);
  ws.range("A3").set_value("Date");
  ws.range("C3").set_value("Vs ");
  ws.range("D3").set_value("2B");
  ws.columns("O").set_number_format("0.0");
  ws.range("A4").set_value("'Apr 05");
  ws.range("B4").set_value("1");
  ws.range("C4").set_value("@NYB");
  ws.range("O4").set_value("6.2");
  ws.range("T4").set_number_format("#.000");
  ws.range("T4").set_value(".250");
  ws.range("V4").set_value("999.99");
  ws.range("T4:V4").set_interior_color(16767449);
  ws.range("T4:V4").set_font_color(std::string_view("16711680"));
  ws.range("C5").set_value("Tom & <Jerry> _x0041_ \x01");
  auto frame = ws.range("A3:V5");
  for (Edge e : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) frame.set_border_line_style(e, LineStyle::Continuous);
  for (Edge e : {Edge::Top, Edge::Left, Edge::Right, Edge::Bottom}) frame.set_border_weight(e, Weight::Thin);
  ws.range("A3:V5").set_font_name("Tahoma");
  ws.range("A3:V3").set_bold(true);
  ws.range("A1").set_font_size(16.8);
  ws.range("D4").select();
  ws.freeze_panes();
  ws.columns("A:V").autofit();
}

// Each entry's name with a digest, printed by one of the zip scripts.
std::map<std::string, std::string> digests(const char* script, const std::filesystem::path& zip) {
  std::map<std::string, std::string> out;
  std::istringstream lines(readers::python(script, {zip.string()}).text);
  std::string name, digest;
  while (lines >> name >> digest) out[name] = digest;
  return out;
}

// Each part's uncompressed bytes.
std::map<std::string, std::string> entries(const std::filesystem::path& zip) { return digests("zip_entries.py", zip); }

}  // namespace

TEST(XlsxRoundTrip, NewWorkbookReadsBackCellByCell) {
  fixture::TempDir dir;
  const auto book = dir / "new.xlsx";
  auto wb = Workbook::add(book);
  write_sample_sheet(wb.add_sheet("(NYB) Doe, John"));
  wb.add_sheet("Second").range("B2").set_value(42);
  wb.save();
  const auto d = readers::openpyxl_dump(book);
  ASSERT_FALSE(d.facts.count("error")) << d.text;
  EXPECT_EQ(d.fact("sheets (NYB)"), "Doe, John|Second");
  EXPECT_EQ(d.fact("freeze (NYB)"), "Doe, John D4");
  EXPECT_EQ(d.fact("merge (NYB)"), "Doe, John A1:C1");
  auto line = [&](const std::string& addr) { return d.cell("(NYB) Doe, John", addr); };
  EXPECT_EQ(line("A1"), "s 'Doe, John' fmt=General font=Calibri/16.8/0/0/none fill=none border=None/None/None/None align=center/center/1 qp=0");
  EXPECT_EQ(line("A3"), "s 'Date' fmt=General font=Tahoma/11.0/1/0/none fill=none border=thin/thin/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("C3"), "s 'Vs ' fmt=General font=Tahoma/11.0/1/0/none fill=none border=None/thin/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("D3"), "s '2B' fmt=General font=Tahoma/11.0/1/0/none fill=none border=None/thin/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("A4"), "s 'Apr 05' fmt=General font=Tahoma/11.0/0/0/none fill=none border=thin/None/None/None align=None/None/0 qp=1");
  EXPECT_EQ(line("B4"), "n 1 fmt=General font=Tahoma/11.0/0/0/none fill=none border=None/None/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("C4"), "s '@NYB' fmt=General font=Tahoma/11.0/0/0/none fill=none border=None/None/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("O4"), "n 6.2 fmt=0.0 font=Tahoma/11.0/0/0/none fill=none border=None/None/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("T4"), "n 0.25 fmt=#.000 font=Tahoma/11.0/0/0/FF0000FF fill=FFD9D9FF border=None/None/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("U4"), "n None fmt=General font=Tahoma/11.0/0/0/FF0000FF fill=FFD9D9FF border=None/None/None/None align=None/None/0 qp=0");
  EXPECT_EQ(line("V4"), "n 999.99 fmt=General font=Tahoma/11.0/0/0/FF0000FF fill=FFD9D9FF border=None/None/thin/None align=None/None/0 qp=0");
  // openpyxl shows the escapes of a literal "_x0041_" and of a control character as stored
  EXPECT_EQ(line("C5"), "s 'Tom & <Jerry> _x005F_x0041_ _x0001_' fmt=General font=Tahoma/11.0/0/0/none fill=none border=None/None/None/thin align=None/None/0 qp=0");
  EXPECT_EQ(line("O5"), "n None fmt=0.0 font=Tahoma/11.0/0/0/none fill=none border=None/None/None/thin align=None/None/0 qp=0");
  EXPECT_NE(d.fact("width (NYB)"), "(missing width (NYB))");
  EXPECT_NE(d.text.find("cell Second!B2 n 42 "), std::string::npos);
}

TEST(XlsxRoundTrip, ExistingWorkbookKeepsEverythingElse) {
  fixture::TempDir dir;
  const auto book = dir / "existing.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {book.string()}).status, 0);
  const auto before = entries(book);
  {
    auto wb = Workbook::open(book);
    ASSERT_EQ(wb.sheet_count(), 3);
    EXPECT_EQ(wb.sheet_name(1), "(NYB) Doe, John");
    ASSERT_TRUE(wb.delete_sheet("(NYB) Doe, John"));
    write_sample_sheet(wb.add_sheet("(NYB) Doe, John"));
    wb.add_sheet("(NYB) Roe, Rick").range("A1").set_value("new");
    wb.save();
  }
  const auto after = entries(book);
  // Untouched parts are the same bytes: the other sheets, comments, chart, drawing, theme.
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet3.xml", "xl/comments/comment1.xml",
                           "xl/charts/chart1.xml", "xl/drawings/drawing1.xml", "xl/theme/theme1.xml",
                           "xl/worksheets/_rels/sheet3.xml.rels", "docProps/core.xml"}) {
    ASSERT_TRUE(before.count(part)) << part;
    EXPECT_EQ(after.count(part) ? after.at(part) : "gone", before.at(part)) << part;
  }
  EXPECT_FALSE(after.count("xl/worksheets/sheet2.xml"));  // the replaced sheet's old part
  const auto d = readers::openpyxl_dump(book);
  ASSERT_FALSE(d.facts.count("error")) << d.text;
  EXPECT_EQ(d.fact("sheets Intro|(NYB)"), "Doe, John|Data|(NYB) Roe, Rick");
  EXPECT_EQ(d.fact("active Data"), "");
  EXPECT_EQ(d.fact("name Total"), "None Intro!$B$3");
  EXPECT_EQ(d.fact("name OldCell"), "1 '(NYB) Doe, John'!$A$1");
  EXPECT_EQ(d.fact("name DataStart"), "2 Data!$A$1");
  EXPECT_NE(d.text.find("cell Intro!B3 f '=SUM(B1:B2)'"), std::string::npos);
  EXPECT_NE(d.text.find("cell (NYB) Doe, John!T4 n 0.25 fmt=#.000"), std::string::npos);
  EXPECT_EQ(d.text.find("last year's sheet"), std::string::npos);
}

// Parts the save does not touch are copied with their stored bytes whole,
// whatever zip form their writer chose: ZIP64 records in small parts, data
// descriptors after the data, descriptors with 8-byte sizes.
TEST(XlsxRoundTrip, KeptPartsAreCopiedWholeWhateverTheirZipForm) {
  fixture::TempDir dir;
  const auto made = dir / "made.xlsx";
  ASSERT_EQ(readers::python("make_workbook.py", {made.string(), "A", "B"}).status, 0);
  for (const char* form : {"zip64", "stream", "stream64"}) {
    const auto book = dir / (std::string(form) + ".xlsx");
    ASSERT_EQ(readers::python("repack.py", {form, made.string(), book.string()}).status, 0) << form;
    const auto before = digests("local_records.py", book);
    {
      auto wb = Workbook::open(book);
      wb.add_sheet("C").range("A1").set_value("new");
      wb.save();
    }
    const auto after = digests("local_records.py", book);
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "docProps/core.xml"}) {
      ASSERT_TRUE(before.count(part)) << form << " " << part;
      EXPECT_EQ(after.count(part) ? after.at(part) : "gone", before.at(part)) << form << " " << part;
    }
    EXPECT_EQ(readers::python("check_package.py", {book.string()}).text, "ok\n") << form;
    const auto d = readers::openpyxl_dump(book);
    ASSERT_FALSE(d.facts.count("error")) << form << d.text;
    EXPECT_NE(d.text.find("cell C!A1 s 'new'"), std::string::npos) << form << d.text;
  }
}

// A replaced sheet's drawing goes with it unless another sheet points to it too.
TEST(XlsxRoundTrip, AReplacedSheetKeepsPartsAnotherSheetUses) {
  fixture::TempDir dir;
  auto book = dir / "shared.xlsx";
  ASSERT_EQ(readers::python("make_workbook.py", {book.string(), "A", "B"}).status, 0);
  const std::string rel = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  const std::string drawing = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
  const std::string wsdr =
      "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\"/>";
  const std::pair<const char*, std::string> added[] = {
      {"xl/drawings/drawing1.xml", wsdr},
      {"xl/drawings/drawing2.xml", wsdr},
      {"xl/worksheets/_rels/sheet1.xml.rels",
       rel + "<Relationship Id=\"rId1\" Type=\"" + drawing + "\" Target=\"../drawings/drawing1.xml\"/>" +
           "<Relationship Id=\"rId2\" Type=\"" + drawing + "\" Target=\"/xl/drawings/drawing2.xml\"/></Relationships>"},
      {"xl/worksheets/_rels/sheet2.xml.rels",
       rel + "<Relationship Id=\"rId1\" Type=\"" + drawing + "\" Target=\"../drawings/drawing1.xml\"/></Relationships>"}};
  for (const auto& [part, text] : added) {
    const auto next = dir / ("with-" + std::to_string(std::hash<std::string>{}(part)) + ".xlsx");
    ASSERT_EQ(readers::python("replace_part.py", {book.string(), next.string(), part, text}).status, 0);
    book = next;
  }
  {
    auto wb = Workbook::open(book);
    ASSERT_TRUE(wb.delete_sheet("A"));
    wb.add_sheet("A").range("A1").set_value("new");
    wb.save();
  }
  const auto after = entries(book);
  EXPECT_TRUE(after.count("xl/drawings/drawing1.xml"));  // sheet B still shows it
  EXPECT_FALSE(after.count("xl/drawings/drawing2.xml"));
  EXPECT_FALSE(after.count("xl/worksheets/_rels/sheet1.xml.rels"));
  EXPECT_TRUE(after.count("xl/worksheets/_rels/sheet2.xml.rels"));
  const auto d = readers::openpyxl_dump(book);
  ASSERT_FALSE(d.facts.count("error")) << d.text;
  EXPECT_NE(d.text.find("cell A!A1 s 'new'"), std::string::npos) << d.text;
}

// New sheets get ids no other sheet has, also next to the largest id there is.
TEST(XlsxRoundTrip, NewSheetIdsStayDistinctNearTheLargestId) {
  fixture::TempDir dir;
  const auto made = dir / "made.xlsx", book = dir / "book.xlsx";
  ASSERT_EQ(readers::python("make_workbook.py", {made.string(), "A", "B", "C"}).status, 0);
  std::string workbook = readers::python("zip_part.py", {made.string(), "xl/workbook.xml"}).text;
  const auto at = workbook.find("sheetId=\"2\"");
  ASSERT_NE(at, std::string::npos) << workbook;
  workbook.replace(at, 11, "sheetId=\"4294967294\"");
  ASSERT_EQ(readers::python("replace_part.py", {made.string(), book.string(), "xl/workbook.xml", workbook}).status, 0);
  {
    auto wb = Workbook::open(book);
    for (const char* name : {"D", "E", "F"}) wb.add_sheet(name).range("A1").set_value(name);
    wb.save();
  }
  const std::string saved = readers::python("zip_part.py", {book.string(), "xl/workbook.xml"}).text;
  std::set<std::string> ids;
  int sheets = 0;
  for (size_t p = saved.find("sheetId=\""); p != std::string::npos; p = saved.find("sheetId=\"", p + 1)) {
    const size_t from = p + 9;
    ids.insert(saved.substr(from, saved.find('"', from) - from));
    ++sheets;
  }
  EXPECT_EQ(sheets, 6) << saved;
  EXPECT_EQ(ids.size(), 6u) << saved;
  EXPECT_FALSE(ids.count("0")) << saved;
  const auto d = readers::openpyxl_dump(book);
  ASSERT_FALSE(d.facts.count("error")) << d.text;
}

// New sheets refer to their parts through the relationships namespace, whatever
// the workbook part binds the prefix "r" to, on its root or on the sheet list.
TEST(XlsxRoundTrip, NewSheetsBindTheRelationshipsNamespaceThemselvesWhenNeeded) {
  fixture::TempDir dir;
  const auto made = dir / "made.xlsx";
  ASSERT_EQ(readers::python("make_workbook.py", {made.string(), "A"}).status, 0);
  std::string workbook = readers::python("zip_part.py", {made.string(), "xl/workbook.xml"}).text;
  workbook.erase(workbook.find_last_not_of('\n') + 1);
  const std::string main_ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string rel_ns = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  ASSERT_NE(workbook.find(main_ns), std::string::npos) << workbook;
  ASSERT_NE(workbook.find("<sheets>"), std::string::npos) << workbook;
  // openpyxl binds "r" on each sheet; each case binds it to something else above them.
  const struct {
    const char* book;
    std::vector<std::pair<std::string, std::string>> edits;
  } cases[] = {
      {"root.xlsx", {{main_ns, main_ns + " xmlns:r=\"urn:other\""}}},
      {"list.xlsx", {{main_ns, main_ns + " " + rel_ns}, {"<sheets>", "<sheets xmlns:r=\"urn:other\">"}}},
  };
  for (const auto& c : cases) {
    std::string text = workbook;
    for (const auto& [from, to] : c.edits) text.replace(text.find(from), from.size(), to);
    const auto book = dir / c.book;
    ASSERT_EQ(readers::python("replace_part.py", {made.string(), book.string(), "xl/workbook.xml", text}).status, 0);
    {
      auto wb = Workbook::open(book);
      wb.add_sheet("B").range("A1").set_value("new");
      wb.save();
    }
    EXPECT_EQ(readers::python("check_package.py", {book.string()}).text, "ok\n") << c.book;
    const auto d = readers::openpyxl_dump(book);
    ASSERT_FALSE(d.facts.count("error")) << c.book << d.text;
    EXPECT_NE(d.text.find("cell B!A1 s 'new'"), std::string::npos) << c.book << d.text;
  }
}

TEST(XlsxRoundTrip, LibreOfficeOpensNewAndModifiedWorkbooks) {
  fixture::TempDir dir;
  const auto fresh = dir / "fresh.xlsx";
  const auto existing = dir / "existing.xlsx";
  {
    auto wb = Workbook::add(fresh);
    write_sample_sheet(wb.add_sheet("Log"));
    wb.save();
  }
  ASSERT_EQ(readers::python("make_existing_workbook.py", {existing.string()}).status, 0);
  {
    auto wb = Workbook::open(existing);
    wb.delete_sheet("(NYB) Doe, John");
    write_sample_sheet(wb.add_sheet("(NYB) Doe, John"));
    wb.save();
  }
  const auto fresh_csv = readers::libreoffice_csv(fresh, dir / "lo1");
  ASSERT_TRUE(fresh_csv.count("Log")) << "LibreOffice could not open the new workbook";
  EXPECT_NE(fresh_csv.at("Log").find("Apr 05,1,@NYB,"), std::string::npos) << fresh_csv.at("Log");
  EXPECT_NE(fresh_csv.at("Log").find(",6.2,"), std::string::npos);
  EXPECT_NE(fresh_csv.at("Log").find(",.250,,999.99"), std::string::npos);
  EXPECT_NE(fresh_csv.at("Log").find("Tom & <Jerry> _x0041_ \x01"), std::string::npos);
  const auto csv = readers::libreoffice_csv(existing, dir / "lo2");
  ASSERT_EQ(csv.size(), 3u) << "LibreOffice could not open the modified workbook";
  EXPECT_EQ(csv.at("Intro"), "Season notes,1\n,2\n,3\n");
  EXPECT_NE(csv.at("(NYB) Doe, John").find(",.250,"), std::string::npos);
  EXPECT_EQ(csv.at("Data").substr(0, 6), "10\n20\n");
}

TEST(XlsxRoundTrip, SheetListAndCalculationChainFollowTheSheets) {
  fixture::TempDir dir;
  const auto plain = dir / "plain.xlsx", book = dir / "book.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {plain.string()}).status, 0);
  ASSERT_EQ(readers::python("decorate_workbook.py", {plain.string(), book.string()}).status, 0);
  {
    auto wb = Workbook::open(book);
    wb.delete_sheet("(NYB) Doe, John");
    wb.add_sheet("(NYB) Doe, John").range("A1").set_value(1);
    wb.add_sheet("New").range("A1").set_value(2);
    wb.save();
  }
  const std::string app = readers::python("zip_part.py", {book.string(), "docProps/app.xml"}).text;
  EXPECT_NE(app.find("<vt:lpstr>Arbeitsbl\xC3\xA4tter</vt:lpstr></vt:variant><vt:variant><vt:i4>4</vt:i4>"), std::string::npos) << app;
  EXPECT_NE(app.find("<vt:vector size=\"5\" baseType=\"lpstr\"><vt:lpstr>Intro</vt:lpstr><vt:lpstr>(NYB) Doe, John</vt:lpstr>"
                     "<vt:lpstr>Data</vt:lpstr><vt:lpstr>New</vt:lpstr><vt:lpstr>Total</vt:lpstr></vt:vector>"),
            std::string::npos)
      << app;
  EXPECT_EQ(readers::python("zip_part.py", {book.string(), "xl/calcChain.xml"}).text, "MISSING\n");
  EXPECT_EQ(readers::python("zip_part.py", {book.string(), "[Content_Types].xml"}).text.find("calcChain"), std::string::npos);
  EXPECT_EQ(readers::python("zip_part.py", {book.string(), "xl/_rels/workbook.xml.rels"}).text.find("calcChain"), std::string::npos);
  const auto csv = readers::libreoffice_csv(book, dir / "lo");
  EXPECT_EQ(csv.size(), 4u);
}

TEST(XlsxRoundTrip, WorkbookSavedByAnotherProgram) {
  fixture::TempDir dir;
  const auto plain = dir / "plain.xlsx";
  ASSERT_EQ(readers::python("make_existing_workbook.py", {plain.string()}).status, 0);
  // LibreOffice's own .xlsx: shared strings, its own styles and relationships.
  ASSERT_EQ(readers::libreoffice_convert(dir.path(), "plain.xlsx", "xlsx:Calc MS Excel 2007 XML", "out").status, 0);
  const auto book = dir / "out" / "plain.xlsx";
  {
    auto wb = Workbook::open(book);
    EXPECT_EQ(wb.sheet_count(), 3);
    wb.delete_sheet("(NYB) Doe, John");
    write_sample_sheet(wb.add_sheet("(NYB) Doe, John"));
    wb.save();
  }
  const auto d = readers::openpyxl_dump(book);
  ASSERT_FALSE(d.facts.count("error")) << d.text;
  EXPECT_EQ(d.fact("sheets Intro|(NYB)"), "Doe, John|Data");
  EXPECT_EQ(d.value("Intro", "A1"), "'Season notes'");
  EXPECT_EQ(d.value("(NYB) Doe, John", "T4"), "0.25");
  EXPECT_EQ(d.style("(NYB) Doe, John", "T4", "fill"), "FFD9D9FF");
  const auto csv = readers::libreoffice_csv(book, dir / "lo");
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_NE(csv.at("(NYB) Doe, John").find(",.250,"), std::string::npos);
}

TEST(XlsxRoundTrip, AReplacedSheetKeepsItsHiddenStateTabColourAndPlace) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  const auto made = readers::run(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "wb = openpyxl.Workbook(); first = wb.active; first.title = 'Front'\n"
      "for name, state, colour in [('Hidden', 'hidden', 'FF0000'), ('Deep', 'veryHidden', None), ('Plain', 'visible', '00FF00')]:\n"
      "    ws = wb.create_sheet(name); ws.sheet_state = state; ws['A1'] = 'old'\n"
      "    if colour: ws.sheet_properties.tabColor = colour\n"
      "wb.save(sys.argv[1])\" " + readers::shell_quote(book));
  ASSERT_EQ(made.status, 0) << made.text;
  {
    auto wb = Workbook::open(book);
    for (const char* name : {"Hidden", "Deep", "Plain"}) {
      ASSERT_TRUE(wb.delete_sheet(name));
      auto& ws = wb.add_sheet(name);
      ws.range("A1").set_value("new");
      PageSetup page;
      page.fit_to_width = true;
      ws.set_page_setup(page);
    }
    wb.save();
  }
  const auto read = readers::run(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "for ws in wb.worksheets:\n"
      "    print(ws.title, ws.sheet_state, ws.sheet_properties.tabColor.rgb if ws.sheet_properties.tabColor else None, "
      "ws['A1'].value, ws.sheet_properties.pageSetUpPr.fitToPage if ws.sheet_properties.pageSetUpPr else None)\" " +
      readers::shell_quote(book));
  ASSERT_EQ(read.status, 0) << read.text;
  EXPECT_EQ(read.text,
            "Front visible None None None\n"
            "Hidden hidden 00FF0000 new True\n"
            "Deep veryHidden None new True\n"
            "Plain visible 0000FF00 new True\n");
}
