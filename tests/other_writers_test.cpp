// Workbooks made by other spreadsheet programs and libraries, with a sheet
// replaced or added: the result must be a package every program can open,
// and the workbook's own things stay as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/external_readers.h"
#include "tests/foreign_workbooks.h"
#include "tests/temp_dir.h"
#include "xlsx/sheet_name.h"
#include "xlsx/workbook.h"
#include "xlsx/workbook_error.h"

using namespace xlsx;

namespace {

const std::string kReplaced = "(ALD) Miller, Ángel";

// Those of each set a run can write into: the set the tests make, and the
// optional shared set beside the project's checkouts.
const std::vector<std::string> kMadeWritable = {"xw.xlsx",  "xw.xlsm",       "opx.xlsx",          "lo.xlsx",
                                                "lo_rt.xlsx", "edge.xlsx",   "edge.xlsm",         "sdk.xlsx",
                                                "excelish.xlsx", "capsheet.xlsx", "case.xlsx", "hiddentarget.xlsx",
                                                "discard.xlsx"};
const std::vector<std::string> kSharedWritable = {"xw.xlsx",    "xw.xlsm",     "opx.xlsx",    "lo.xlsx",
                                                  "lo_rt.xlsx", "gn_xw.xlsx",  "gn_ods.xlsx", "edge.xlsx",
                                                  "edge.xlsm",  "sdk.xlsx",    "excelish.xlsx", "capsheet.xlsx",
                                                  "case.xlsx",  "hiddentarget.xlsx", "discard.xlsx"};

struct Foreign {
  std::string set;  // "made" or "shared"
  std::filesystem::path dir;
  std::string name;
  std::string label() const { return set + "/" + name; }
};

// Every writable workbook of both sets.
std::vector<Foreign> writable_workbooks() {
  std::vector<Foreign> all;
  for (const auto& name : kMadeWritable) all.push_back({"made", fixture::foreign_workbooks(), name});
  if (const auto shared = fixture::shared_workbooks()) {
    for (const auto& name : kSharedWritable) all.push_back({"shared", *shared, name});
  }
  return all;
}

std::string part(const std::filesystem::path& book, const std::string& name) {
  return readers::python("zip_part.py", {book.string(), name}).text;
}

// The sheet of that name replaced in place (or added), with a few styled cells.
void write_sheet(const std::filesystem::path& book, const std::string& name) {
  auto wb = Workbook::open(book);
  wb.delete_sheet(name);
  auto& ws = wb.add_sheet(name);
  ws.range("A1").set_value("'Apr 05");
  ws.range("B1").set_value(0.25);
  ws.range("A1:B1").set_bold(true);
  ws.range("A1:B1").set_interior_color(Colour(16767449u));
  wb.save();
}

}  // namespace

TEST(OtherWriters, EveryWorkbookStaysOneEveryProgramCanOpen) {
  fixture::TempDir dir;
  for (const Foreign& f : writable_workbooks()) {
    const auto label = f.label();
    std::filesystem::create_directories(dir / f.set);
    const auto book = fixture::writable_copy(dir / f.set, f.name, f.dir);
    // openpyxl cannot read some of them as they come (Gnumeric's comments): then only the package is checked.
    const bool readable = !readers::openpyxl_dump(book).facts.count("error");
    write_sheet(book, kReplaced);
    write_sheet(book, "New \x01 sheet _x0041_");  // a control character and a literal escape in its name
    EXPECT_EQ(readers::python("check_package.py", {book.string()}).text, "ok\n") << label;
    if (readable) {
      const auto d = readers::openpyxl_dump(book);
      EXPECT_FALSE(d.facts.count("error")) << label << ": " << d.text;
      EXPECT_EQ(d.value(kReplaced, "A1"), "'Apr 05'") << label;
    }
    // Read back by the engine, the names are the ones written.
    auto again = Workbook::open(book);
    int found = 0;
    for (int i = 0; i < again.sheet_count(); ++i) found += again.sheet_name(i) == "New _ sheet _x0041_";
    EXPECT_EQ(found, 1) << label;
  }
}

// Each part a run rewrites, in every workbook of the sets, given one flaw that
// pugixml reads past and strict readers refuse: refused, naming the part,
// and the file left byte for byte as it was.
TEST(OtherWriters, AFlawInAPartWeRewriteIsRefusedAndTheFileLeftAlone) {
  fixture::TempDir dir;
  const auto books = writable_workbooks();
  for (const Foreign& f : books) {
    // Each set's copies in a folder of their own: the names are alike.
    std::filesystem::create_directories(dir / f.set);
    const auto made = readers::python("mutate_parts.py", {(dir / f.set).string(), (f.dir / f.name).string()});
    ASSERT_EQ(made.status, 0) << f.label() << ": " << made.text;
  }
  size_t flawed = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    const auto book = entry.path();
    const std::string before = fixture::slurp(book);
    try {
      write_sheet(book, kReplaced);
      ADD_FAILURE() << book << " was written";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(book.string() + ": part ", 0), 0u) << e.what();
    }
    EXPECT_EQ(fixture::slurp(book), before) << book;
    ++flawed;
  }
  // Seven flaws in at least the workbook part, its relationships and the content types of each.
  EXPECT_GE(flawed, books.size() * 7 * 3);
}

TEST(OtherWriters, SheetNamesCompareWithoutRegardToCaseBeyondAscii) {
  fixture::TempDir dir;
  const auto book = fixture::writable_copy(dir.path(), "case.xlsx");
  const int before = Workbook::open(book).sheet_count();
  write_sheet(book, kReplaced);                  // replaces "(ald) miller, ángel"
  write_sheet(book, "(ALD) Schröder, Søren");  // replaces "(ALD) SCHRÖDER, SØREN"
  auto wb = Workbook::open(book);
  EXPECT_EQ(wb.sheet_count(), before);
  EXPECT_EQ(wb.sheet_name(1), kReplaced);
  EXPECT_EQ(wb.sheet_name(2), "(ALD) Schröder, Søren");
  EXPECT_TRUE(same_sheet_name("ÁNGEL Ωμέγα", "ángel ωμέγα"));
  EXPECT_FALSE(same_sheet_name("Ángel", "Angel"));
}

TEST(OtherWriters, PartNamesCompareWithoutRegardToCase) {
  fixture::TempDir dir;
  const auto book = fixture::writable_copy(dir.path(), "capsheet.xlsx");
  ASSERT_NE(part(book, "xl/worksheets/Sheet1.xml"), "");
  write_sheet(book, "Added");
  write_sheet(book, kReplaced);
  EXPECT_EQ(readers::python("check_package.py", {book.string()}).text, "ok\n");
}

TEST(OtherWriters, AReplacedSheetTakesItsBuiltInNamesAndMarksFormulasForRecalculation) {
  fixture::TempDir dir;
  const auto book = fixture::writable_copy(dir.path(), "xw.xlsx");
  write_sheet(book, kReplaced);
  const std::string workbook = part(book, "xl/workbook.xml");
  // The replaced sheet (position 1) loses its print area and filter range, keeps its own names;
  // the other sheets keep theirs.
  EXPECT_EQ(workbook.find("name=\"_xlnm.Print_Area\" localSheetId=\"1\""), std::string::npos) << workbook;
  EXPECT_EQ(workbook.find("name=\"_xlnm._FilterDatabase\" localSheetId=\"1\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("name=\"LocalOld\" localSheetId=\"1\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("name=\"_xlnm.Print_Area\" localSheetId=\"0\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("name=\"OldWins\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("fullCalcOnLoad=\"1\""), std::string::npos) << workbook;
}

TEST(OtherWriters, StylesDoNotGrowWhenTheSameSheetsAreWrittenAgain) {
  fixture::TempDir dir;
  const auto book = fixture::writable_copy(dir.path(), "opx.xlsx");
  write_sheet(book, kReplaced);
  const std::string once = part(book, "xl/styles.xml");
  write_sheet(book, kReplaced);
  write_sheet(book, kReplaced);
  EXPECT_EQ(part(book, "xl/styles.xml"), once);
}

TEST(OtherWriters, RefusedWorkbooksAreLeftAlone) {
  fixture::TempDir dir;
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"locked.xlsx", "its structure is protected"},
      {"strict.xlsx", "Strict form"},
      {"lo.ods", "is an OpenDocument spreadsheet"},
  };
  for (const auto& c : cases) {
    const auto book = fixture::writable_copy(dir.path(), c.name);
    const std::string before = fixture::slurp(book);
    try {
      Workbook::open(book);
      ADD_FAILURE() << c.name << " was opened";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(fixture::slurp(book), before) << c.name;
  }
}

TEST(OtherWriters, ALiteralEscapeInASheetNameReadsBackAsWrittenInLibreOffice) {
  fixture::TempDir dir;
  {
    auto wb = Workbook::add(dir / "names.xlsx");
    wb.add_sheet("a_x0041_b").range("A1").set_value(1.0);
    wb.add_sheet("tab\there").range("A1").set_value(2.0);
    wb.save();
  }
  const auto sheets = readers::libreoffice_csv(dir / "names.xlsx", dir / "lo");
  EXPECT_TRUE(sheets.count("a_x0041_b")) << sheets.size();
  EXPECT_TRUE(sheets.count("tab_here")) << sheets.size();
}
