#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

#include "text/cp1252.h"
#include "platform/file_probe.h"
#include "season/lookup_tables.h"
#include "stats/column_letters.h"
#include "tests/season_fixture.h"

using namespace season;
using platform::holds_data;
using text::cp1252_to_utf8;
using text::utf8_to_cp1252;

TEST(ColumnLetters, NamesColumnsLikeTheSpreadsheet) {
  const std::pair<int, const char*> cases[] = {{0, ""},   {1, "A"},   {26, "Z"},  {27, "AA"}, {40, "AN"},
                                               {52, "AZ"}, {53, "BA"}, {78, "BZ"}, {255, "IU"}};
  for (const auto& [index, letters] : cases) EXPECT_EQ(stats::ColumnLetters()[index], letters) << index;
}

TEST(HoldsData, IsTrueOnlyForNonEmptyFiles) {
  fixture::TempDir dir;
  fixture::write_bytes(dir / "empty.dat", "");
  fixture::write_bytes(dir / "one.dat", "x");
  EXPECT_FALSE(holds_data(dir / "empty.dat"));
  EXPECT_TRUE(holds_data(dir / "one.dat"));
  EXPECT_FALSE(holds_data(dir / "missing.dat"));
  EXPECT_FALSE(holds_data(dir.path()));
  EXPECT_FALSE(holds_data("/no/such/drive/file.dat"));
}

namespace {

// A byte of Windows-1252 in UTF-8 by the system's own table (Windows' code
// page 1252; glibc's iconv); "" where the table has none.
std::string system_cp1252(unsigned char byte) {
#ifdef _WIN32
  wchar_t wide[2] = {};
  const char in = static_cast<char>(byte);
  if (::MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &in, 1, wide, 2) != 1) return "";
  char out[8] = {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
  return std::string(out, n > 0 ? n : 0);
#else
  const iconv_t convert = ::iconv_open("UTF-8", "CP1252");
  char in[1] = {static_cast<char>(byte)}, out[8] = {};
  char *from = in, *to = out;
  size_t left = 1, room = sizeof out;
  const bool ok = ::iconv(convert, &from, &left, &to, &room) != static_cast<size_t>(-1);
  ::iconv_close(convert);
  return ok ? std::string(out, to) : "";
#endif
}

}  // namespace

// Every byte as the system's table decodes it; the five bytes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) kept as U+0081 and so on.
TEST(Cp1252, DecodesEveryByteAsTheSystemsTableAndRoundTripsNames) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::string expected = system_cp1252(static_cast<unsigned char>(b));
    if (expected.empty() || (b >= 0x80 && b < 0xA0 && expected == std::string{char(0xC2), char(b)})) {
      ASSERT_TRUE(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) << "byte " << b;
      expected = {char(0xC2), char(b)};
    }
    EXPECT_EQ(cp1252_to_utf8(byte), expected) << "byte " << b;
  }
  EXPECT_EQ(cp1252_to_utf8("Pe\xF1" "a"), "Peña");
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
