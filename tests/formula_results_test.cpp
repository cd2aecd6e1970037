// Formulas elsewhere in a workbook that read a sheet we replace: their stored
// results go, so that every reader computes them from the new sheet.
#include <gtest/gtest.h>

#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/temp_dir.h"
#include "xlsx/detail/formula_results.h"
#include "xlsx/sheet_name.h"

using xlsx::ChangedSheets;

namespace {

ChangedSheets changed(std::initializer_list<const char*> sheets, std::initializer_list<const char*> names = {}) {
  ChangedSheets c;
  for (const char* s : sheets) c.add_sheet(s);
  for (const char* n : names) c.names.insert(n);
  return c;
}

}  // namespace

TEST(FormulaResults, WhichFormulasReadAChangedSheet) {
  const auto c = changed({"(ALD) Lewis, Zach", "Data", "O'Neil", "Ünter"}, {"totals"});
  struct Case {
    const char* formula;
    bool reads;
  };
  for (const Case& k : std::initializer_list<Case>{
           {"SUM('(ALD) Lewis, Zach'!D4:D140)", true},
           {"SUM('(ald) LEWIS, zach'!D4:D140)", true},  // sheet names compare without regard to case
           {"Data!A1*2", true},
           {"data!$A$1", true},
           {"'O''Neil'!B2", true},
           {"'ünter'!A1", true},
           {"SUM(First:Data!A1)", true},  // a 3-D reference ending at the sheet
           {"SUM('Data:Last'!A1)", true},
           {"Totals*2", true},  // a defined name that reads it
           {"SUM(Totals)", true},
           {"Other!A1+1", false},
           {"\"Data!A1\"", false},  // a text, not a reference
           {"'[1]Data'!A1", false},  // another workbook's sheet
           {"[1]Data!A1", false},
           {"DataSet!A1", false},
           {"MyData!A1", false},
           {"TOTALS(1)", false},  // a function of that name
           {"A1+B2", false},
           {"", false},
       }) {
    EXPECT_EQ(xlsx::formula_reads(k.formula, c), k.reads) << k.formula;
  }
}

TEST(FormulaResults, TheResultsOfASheetThatReadsAChangedSheetAreDropped) {
  const auto c = changed({"Data"});
  const std::string reads =
      "<worksheet><sheetData><row r=\"1\">"
      "<c r=\"A1\"><f>SUM(Data!A1:A3)</f><v>6</v></c>"
      "<c r=\"B1\" t=\"str\"><f>&quot;x&quot;&amp;A1</f><v>x6</v></c>"
      "<c r=\"C1\"><f t=\"shared\" ref=\"C1:C2\" si=\"0\">A1+1</f><v>7</v></c>"
      "<c r=\"D1\"><v>5</v></c>"
      "</row><row r=\"2\"><c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>7</v></c>"
      "<x:c r=\"E2\"><x:f>'Data'!B1</x:f> <x:v>1</x:v></x:c></row></sheetData></worksheet>";
  const auto edited = xlsx::without_stale_results(reads, c);
  ASSERT_TRUE(edited);
  EXPECT_EQ(*edited,
            "<worksheet><sheetData><row r=\"1\">"
            "<c r=\"A1\"><f>SUM(Data!A1:A3)</f></c>"
            "<c r=\"B1\" t=\"str\"><f>&quot;x&quot;&amp;A1</f></c>"
            "<c r=\"C1\"><f t=\"shared\" ref=\"C1:C2\" si=\"0\">A1+1</f></c>"
            "<c r=\"D1\"><v>5</v></c>"
            "</row><row r=\"2\"><c r=\"C2\"><f t=\"shared\" si=\"0\"/></c>"
            "<x:c r=\"E2\"><x:f>'Data'!B1</x:f> </x:c></row></sheetData></worksheet>");
  const std::string reads_not = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>Other!A1</f><v>6</v></c>"
                                "<c r=\"B1\"><v>5</v></c></row></sheetData></worksheet>";
  EXPECT_FALSE(xlsx::without_stale_results(reads_not, c));
  EXPECT_FALSE(xlsx::has_formulas("<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>"));
  EXPECT_TRUE(xlsx::has_formulas(reads) && xlsx::mentions_changed(reads, c));
  EXPECT_FALSE(xlsx::mentions_changed(reads_not, changed({"Lewis"})));
}

// As a user meets it: a workbook saved by LibreOffice, whose Summary sheet
// sums a player's sheet; the player's sheet is written again, and LibreOffice
// (which keeps stored results unless told otherwise) shows the new sum.
class FormulaResultsInWorkbooks : public fixture::ProgramsInAFolder {
 protected:
  // tests/stale_formulas.py with these arguments, in the test's folder.
  readers::Output script(const std::string& args) {
    return sh("/usr/bin/python3 " + readers::shell_quote(readers::source_dir() + "/tests/stale_formulas.py") + " " + args);
  }
};

TEST_F(FormulaResultsInWorkbooks, LibreOfficeShowsTheNewResultsAfterTheSheetIsReplaced) {
  make_sample_season("--teams 4 --players-per-team 16 --games 40");
  ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --workbook book.xlsx").status, 0);
  ASSERT_EQ(script("prepare book.xlsx pre.xlsx").status, 0);
  const auto saved = readers::libreoffice_convert(dir.path(), "pre.xlsx", "xlsx:Calc MS Excel 2007 XML", "lo");
  ASSERT_EQ(saved.status, 0) << saved.text;
  // LibreOffice stored the sum of the zeroed sheet.
  EXPECT_EQ(script("cached lo/pre.xlsx").text, "0 0 1 9 2\n");
  std::filesystem::copy_file(dir / "lo" / "pre.xlsx", dir / "book2.xlsx");
  const auto run = sh(fixture::program("gamelog") + " write season --team 1 --workbook book2.xlsx");
  ASSERT_EQ(run.status, 0) << run.text;
  // Summary reads the player's sheet, Report reads Summary: both computed anew; Other is left alone.
  EXPECT_EQ(script("cached book2.xlsx").text, "None None None None 2\n");
  const int sum = std::stoi(script("expect book2.xlsx").text);
  ASSERT_GT(sum, 0);
  const auto csv = readers::libreoffice_convert(dir.path(), "book2.xlsx", "csv", "csv");
  ASSERT_EQ(csv.status, 0) << csv.text;
  EXPECT_EQ(fixture::slurp(dir / "csv" / "book2.csv"), std::to_string(sum) + "\n" + std::to_string(2 * sum) + "\n");
}

// Our own sheets carry a mark that spares reading them; a sheet changed by
// another program that kept the mark is read all the same.
TEST_F(FormulaResultsInWorkbooks, OurSheetChangedElsewhereIsReadDespiteItsMark) {
  make_sample_season("--teams 4 --players-per-team 16 --games 10");
  ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --team 2 --workbook book.xlsx").status, 0);
  const std::string first = readers::run_in(dir.path(), "/usr/bin/python3 -c \"import openpyxl; "
                                                        "print(openpyxl.load_workbook('book.xlsx').sheetnames[0])\"")
                                .text;
  const std::string name = first.substr(0, first.size() - 1);
  const auto edited = script("edit-keeping-comment book.xlsx " + readers::shell_quote(name) + " edited.xlsx");
  ASSERT_EQ(edited.status, 0) << edited.text;
  EXPECT_EQ(script("cell edited.xlsx -1 A1000").text, "12345\n");  // a sheet of team 2
  const auto run = sh(fixture::program("gamelog") + " write season --team 1 --workbook edited.xlsx");
  ASSERT_EQ(run.status, 0) << run.text;
  EXPECT_EQ(script("cell edited.xlsx -1 A1000").text, "None\n");
}
