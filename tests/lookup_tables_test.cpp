#include <gtest/gtest.h>

#include "text/cp1252.h"
#include "platform/file_probe.h"
#include "season/lookup_tables.h"
#include "stats/column_letters.h"
#include "tests/season_fixture.h"

using namespace season;
using platform::Exists;
using text::cp1252_to_utf8;
using text::utf8_to_cp1252;

TEST(ColumnLetters, NamesColumnsLikeTheSpreadsheet) {
  const std::pair<int, const char*> cases[] = {{0, ""},   {1, "A"},   {26, "Z"},  {27, "AA"}, {40, "AN"},
                                               {52, "AZ"}, {53, "BA"}, {78, "BZ"}, {255, "IU"}};
  for (const auto& [index, letters] : cases) EXPECT_EQ(stats::ColumnLetters()[index], letters) << index;
}

TEST(MonthLabels, HoldApostropheLabels) {
  EXPECT_EQ(MonthLabels()[0], "");
  EXPECT_EQ(MonthLabels()[1], "'Jan");
  EXPECT_EQ(MonthLabels()[11], "'Nov");
  EXPECT_EQ(MonthLabels()[12], "'Dec");
}

TEST(Exists, IsTrueOnlyForNonEmptyFiles) {
  fixture::TempDir dir;
  fixture::write_bytes(dir / "empty.dat", "");
  fixture::write_bytes(dir / "one.dat", "x");
  EXPECT_FALSE(Exists(dir / "empty.dat"));
  EXPECT_TRUE(Exists(dir / "one.dat"));
  EXPECT_FALSE(Exists(dir / "missing.dat"));
  EXPECT_FALSE(Exists(dir.path()));
  EXPECT_FALSE(Exists("/no/such/drive/file.dat"));
}

TEST(Cp1252, DecodesEveryByteAndRoundTripsNames) {
  EXPECT_EQ(cp1252_to_utf8("Pe\xF1" "a"), "Peña");
  EXPECT_EQ(cp1252_to_utf8("\x80"), "€");
  EXPECT_EQ(cp1252_to_utf8("\x81"), "\xC2\x81");  // undefined in Windows-1252: kept as U+0081
  EXPECT_EQ(cp1252_to_utf8(" a "), " a ");
  for (const char* name : {"Muñoz", "Østergaard", "Schröder", "O'Malley", "€uro"}) {
    const auto bytes = utf8_to_cp1252(name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(cp1252_to_utf8(*bytes), name);
  }
  EXPECT_FALSE(utf8_to_cp1252("日本"));
  // Not UTF-8: cut short, "é" in an overlong form, a surrogate, beyond U+10FFFF.
  for (const char* bad : {"\xC3", "\xE0\x83\xA9", "\xC1\xA9", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(utf8_to_cp1252(bad)) << bad;
  }
}
