/*
 * Checks the small functions behind sheet writing against tables of inputs and expected results.
 * The functions cover typed input becoming a number or kept text, cell and column references,
 * number formats, legal sheet names and reordering a blue-green-red colour. Each table-driven loop
 * streams its input into the failure message, so a failing row is named.
 */
#include <gtest/gtest.h>

#include "xlsx/cell_address.h"
#include "xlsx/number_format.h"
#include "xlsx/sheet_name.h"
#include "xlsx/style.h"
#include "xlsx/typed_input.h"

using namespace xlsx;

// Signs, a leading dot and an exponent with digits after it make a number. A trailing dot, a bare
// exponent, a leading space or a thousands comma leave the input as text. One leading apostrophe
// is stripped and recorded as quote_prefix, so "''" keeps a single apostrophe.
TEST(TypedInput, NumbersTextsAndTheApostrophe) {
  const struct {
    const char* input;
    bool number;
    double value;
    const char* text;
    bool quoted;
  } cases[] = {
      {".250", true, 0.25, "", false},   {"6.2", true, 6.2, "", false},     {"12", true, 12, "", false},
      {"-3", true, -3, "", false},       {"+4.5", true, 4.5, "", false},    {"-.5", true, -0.5, "", false},
      {"1e3", true, 1000, "", false},    {"2.5E-1", true, 0.25, "", false}, {"999.99", true, 999.99, "", false},
      {"Vs ", false, 0, "Vs ", false},   {"2B", false, 0, "2B", false},     {"", false, 0, "", false},
      {".", false, 0, ".", false},       {"1.", false, 0, "1.", false},     {"1e", false, 0, "1e", false},
      {" 12", false, 0, " 12", false},   {"@NYB", false, 0, "@NYB", false}, {"'Apr 05", false, 0, "Apr 05", true},
      {"'12", false, 0, "12", true},     {"''", false, 0, "'", true},       {"1,000", false, 0, "1,000", false},
  };
  for (const auto& c : cases) {
    const TypedValue v = take_typed(c.input);
    // ASSERT ends the test at the first case of the wrong kind, before std::get could throw on it.
    ASSERT_EQ(std::holds_alternative<double>(v), c.number) << c.input;
    if (c.number) {
      EXPECT_DOUBLE_EQ(std::get<double>(v), c.value) << c.input;
    } else {
      EXPECT_EQ(std::get<TypedText>(v).text, c.text) << c.input;
      EXPECT_EQ(std::get<TypedText>(v).quote_prefix, c.quoted) << c.input;
    }
  }
}

TEST(CellAddress, ParsesAndNames) {
  EXPECT_EQ(column_number("A"), 1);
  // Columns count in base 26 from A=1: AP is 1*26+16=42 and IU is 9*26+21=255. XFD, 24*676+6*26+4,
  // is 16384, so XFE1 below must fail.
  EXPECT_EQ(column_number("AP"), 42);
  EXPECT_EQ(column_number("IU"), 255);
  EXPECT_EQ(column_name(38), "AL");
  EXPECT_EQ(column_name(16384), "XFD");
  const Rect r = parse_range("A3:AP57");
  EXPECT_EQ(r.first_row, 3);
  EXPECT_EQ(r.last_col, 42);
  // A reversed range comes back as top-left to bottom-right, and a single cell prints without a
  // colon.
  EXPECT_EQ(range_name(parse_range("C9:A2")), "A2:C9");
  EXPECT_EQ(range_name(parse_range("D4")), "D4");
  const Rect cols = parse_columns("A:AP");
  EXPECT_EQ(cols.first_col, 1);
  EXPECT_EQ(cols.last_col, 42);
  EXPECT_EQ(cols.last_row, kMaxRow);
  for (const char* bad : {"", "4", "A", "A0", "A01", "1A", "A-1", "XFE1", "A1:", "A1:B"}) {
    EXPECT_THROW(parse_range(bad), std::invalid_argument) << bad;
  }
}

// A format starting with # drops a zero before the point, so 0.25 in #.000 is .250, while 0 there
// keeps it. A comma groups thousands, and % multiplies by 100 first, so 0.125 shows as 13%.
TEST(NumberFormat, RatePatternsAndGeneral) {
  const struct {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {
      {0.25, "#.000", ".250"},    {1, "#.000", "1.000"},       {0, "#.000", ".000"},      {1.0 / 3, "#.000", ".333"},
      {0.75, "#.000", ".750"},    {3.456, "#0.00", "3.46"},    {0, "#0.00", "0.00"},      {999.99, "##0.00", "999.99"},
      {3, "##0.00", "3.00"},      {12, "##0", "12"},           {0, "##0", "0"},            {6.2, "0.0", "6.2"},
      {6, "0.0", "6.0"},          {2.5, "0.00", "2.50"},       {1234567, "#,##0", "1,234,567"},
      {0.125, "0%", "13%"},       {-0.5, "#.000", "-.500"},    {42, "General", "42"},     {0.25, "General", "0.25"},
      {1.0 / 3, "", "0.3333333333"}, {6.2, "@@", "6.2"},
      // halves round away from zero, from the value's 15 significant digits
      {1.125, "#0.00", "1.13"},  {3.375, "##0.00", "3.38"},   {0.2845, "#.000", ".285"}, {0.285, "0.00", "0.29"},
      {0.9995, "#.000", "1.000"}, {99.995, "#0.00", "100.00"}, {0.0004, "#.000", ".000"}, {27.0 / 7, "#0.00", "3.86"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value, c.format), c.shown) << c.value << " " << c.format;
}

TEST(SheetName, ForbiddenCharactersAndLength) {
  const struct {
    const char* name;
    const char* final_name;
  } cases[] = {
      {"(NYB) Doe, John", "(NYB) Doe, John"},
      {"(A:B) x/y\\z?*[]", "(A_B) x_y_z____"},
      {"(NYB) Vanderbilt-Ames, Bartholomew", "(NYB) Vanderbilt-Ames, Bartholo"},
      {"(NYB) Vanderbilt-Ames, Bartholomew(P)", "(NYB) Vanderbilt-Ames, Bartholo"},
      {"(SAN) Hernández, Ángel Bartholomew", "(SAN) Hernández, Ángel Bartholo"},
      {"", "Sheet"},
      {"'Quoted'", "_Quoted_"},
      {"(NYB) O'Malley, Walt", "(NYB) O'Malley, Walt"},
      {"(NYB) Vanderbilt-Ames, Barthol'Neil", "(NYB) Vanderbilt-Ames, Barthol_"},  // cut after an apostrophe
  };
  for (const auto& c : cases) EXPECT_EQ(final_sheet_name(c.name), c.final_name) << c.name;
  // Names compare without regard to case, yet a trailing (P) makes a different name.
  EXPECT_TRUE(same_sheet_name("(NYB) Doe, John", "(nyb) doe, JOHN"));
  EXPECT_FALSE(same_sheet_name("(NYB) Doe, John", "(NYB) Doe, John(P)"));
}

TEST(Colour, BlueGreenRedBecomesRedGreenBlue) {
  EXPECT_EQ(colour_from_bgr(16711680), 0x0000FFu);  // pure blue
  EXPECT_EQ(colour_from_bgr(0x0000FF), 0xFF0000u);  // pure red
  // The first and third bytes swap: 16767449 is 0xFFD9D9 and becomes 0xD9D9FF.
  EXPECT_EQ(colour_from_bgr(16767449), 0xD9D9FFu);
}
