// Workbooks made by other spreadsheet programs and libraries, with a sheet
// replaced or added: the result must be a package every program can open,
// and the workbook's own things stay as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/external_readers.h"
#include "tests/temp_dir.h"
#include "xlsx/sheet_name.h"
#include "xlsx/workbook.h"

using namespace xlsx;

namespace {

const std::string kReplaced = "(ALD) Miller, Ángel";

// Those of the set a run can write into.
const char* const kWritable[] = {"xw.xlsx",       "xw.xlsm",       "opx.xlsx",      "lo.xlsx",      "lo_rt.xlsx",
                                 "gn_xw.xlsx",    "gn_ods.xlsx",   "edge.xlsx",     "edge.xlsm",    "sdk.xlsx",
                                 "excelish.xlsx", "capsheet.xlsx", "case.xlsx",     "hiddentarget.xlsx", "discard.xlsx"};

std::filesystem::path shared_workbooks() {
  return std::filesystem::path(GAMELOG_SOURCE_DIR) / ".." / "shared" / "workbooks";
}

std::string part(const std::filesystem::path& book, const std::string& name) {
  return readers::python("zip_part.py", {book.string(), name}).text;
}

// A writable copy of a shared workbook, or nothing when the set is not here.
std::optional<std::filesystem::path> copy_of(const fixture::TempDir& dir, const std::string& name) {
  const auto from = shared_workbooks() / name;
  if (!std::filesystem::exists(from)) return std::nullopt;
  const auto to = dir / name;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(to, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  return to;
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
  if (!std::filesystem::exists(shared_workbooks())) GTEST_SKIP() << "no shared workbooks here";
  fixture::TempDir dir;
  for (const char* name : kWritable) {
    const auto book = copy_of(dir, name);
    ASSERT_TRUE(book) << name;
    // openpyxl cannot read some of them as they come (Gnumeric's comments): then only the package is checked.
    const bool readable = !readers::openpyxl_dump(*book).facts.count("error");
    write_sheet(*book, kReplaced);
    write_sheet(*book, "New \x01 sheet _x0041_");  // a control character and a literal escape in its name
    EXPECT_EQ(readers::python("check_package.py", {book->string()}).text, "ok\n") << name;
    if (readable) {
      const auto d = readers::openpyxl_dump(*book);
      EXPECT_FALSE(d.facts.count("error")) << name << ": " << d.text;
      EXPECT_EQ(d.value(kReplaced, "A1"), "'Apr 05'") << name;
    }
    // Read back by the engine, the names are the ones written.
    auto again = Workbook::open(*book);
    int found = 0;
    for (int i = 0; i < again.sheet_count(); ++i) found += again.sheet_name(i) == "New _ sheet _x0041_";
    EXPECT_EQ(found, 1) << name;
  }
}

// Each part a run rewrites, in every workbook of the set, given one flaw that
// pugixml reads past and strict readers refuse: refused, naming the part,
// and the file left byte for byte as it was.
TEST(OtherWriters, AFlawInAPartWeRewriteIsRefusedAndTheFileLeftAlone) {
  if (!std::filesystem::exists(shared_workbooks())) GTEST_SKIP() << "no shared workbooks here";
  fixture::TempDir dir;
  std::vector<std::string> args{dir.path().string()};
  for (const char* name : kWritable) args.push_back((shared_workbooks() / name).string());
  const auto made = readers::python("mutate_parts.py", args);
  ASSERT_EQ(made.status, 0) << made.text;
  size_t flawed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const auto book = entry.path();
    const std::string before = fixture::slurp(book);
    try {
      write_sheet(book, kReplaced);
      ADD_FAILURE() << book.filename() << " was written";
    } catch (const WorkbookError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(book.string() + ": part ", 0), 0u) << e.what();
    }
    EXPECT_EQ(fixture::slurp(book), before) << book.filename();
    ++flawed;
  }
  // Seven flaws in at least the workbook part, its relationships and the content types of each.
  EXPECT_GE(flawed, std::size(kWritable) * 7 * 3);
}

TEST(OtherWriters, SheetNamesCompareWithoutRegardToCaseBeyondAscii) {
  fixture::TempDir dir;
  const auto book = copy_of(dir, "case.xlsx");
  if (!book) GTEST_SKIP() << "no shared workbooks here";
  const int before = Workbook::open(*book).sheet_count();
  write_sheet(*book, kReplaced);                  // replaces "(ald) miller, ángel"
  write_sheet(*book, "(ALD) Schröder, Søren");  // replaces "(ALD) SCHRÖDER, SØREN"
  auto wb = Workbook::open(*book);
  EXPECT_EQ(wb.sheet_count(), before);
  EXPECT_EQ(wb.sheet_name(1), kReplaced);
  EXPECT_EQ(wb.sheet_name(2), "(ALD) Schröder, Søren");
  EXPECT_TRUE(same_sheet_name("ÁNGEL Ωμέγα", "ángel ωμέγα"));
  EXPECT_FALSE(same_sheet_name("Ángel", "Angel"));
}

TEST(OtherWriters, PartNamesCompareWithoutRegardToCase) {
  fixture::TempDir dir;
  const auto book = copy_of(dir, "capsheet.xlsx");
  if (!book) GTEST_SKIP() << "no shared workbooks here";
  write_sheet(*book, "Added");
  write_sheet(*book, kReplaced);
  EXPECT_EQ(readers::python("check_package.py", {book->string()}).text, "ok\n");
}

TEST(OtherWriters, AReplacedSheetTakesItsBuiltInNamesAndMarksFormulasForRecalculation) {
  fixture::TempDir dir;
  const auto book = copy_of(dir, "xw.xlsx");
  if (!book) GTEST_SKIP() << "no shared workbooks here";
  write_sheet(*book, kReplaced);
  const std::string workbook = part(*book, "xl/workbook.xml");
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
  const auto book = copy_of(dir, "opx.xlsx");
  if (!book) GTEST_SKIP() << "no shared workbooks here";
  write_sheet(*book, kReplaced);
  const std::string once = part(*book, "xl/styles.xml");
  write_sheet(*book, kReplaced);
  write_sheet(*book, kReplaced);
  EXPECT_EQ(part(*book, "xl/styles.xml"), once);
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
    const auto book = copy_of(dir, c.name);
    if (!book) GTEST_SKIP() << "no shared workbooks here";
    std::ifstream in(*book, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    try {
      Workbook::open(*book);
      ADD_FAILURE() << c.name << " was opened";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    std::ifstream again(*book, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), before) << c.name;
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
