/*
 * Tests the colour-scheme text format. It parses the default line and a saved line, and checks
 * that malformed lines are rejected with a problem text. It checks that the scheme file is created
 * holding only the default line when it is missing or empty, and that a file already present is
 * read without being rewritten. It also checks that entries and lines read back any name without a
 * control character.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "colours/scheme_file.h"
#include "colours/scheme_list.h"
#include "tests/season_fixture.h"

using namespace colours;

TEST(SchemeFile, ReadsEveryFormALineMayTake) {
  const auto d = parse_scheme_line(default_scheme_line());
  ASSERT_TRUE(d.settings) << d.problem;
  EXPECT_EQ(d.settings->name, "DEFAULT");
  EXPECT_EQ(d.settings->header.interior, 16711680u);
  EXPECT_EQ(d.settings->header.letters, 16777215u);
  EXPECT_EQ(d.settings->log.interior, 16767449u);
  EXPECT_EQ(d.settings->opponent.interior, 12320767u);
  EXPECT_TRUE(d.settings->font_bold);
  EXPECT_FALSE(d.settings->font_italic);
  EXPECT_EQ(d.settings->font_size, 8);
  // Fields in order: a quoted name that may contain a comma, then ten colours, bare or quoted,
  // with fields 2 and 3 as header and log interiors, field 7 as header letters and field 11 as
  // opponent letters. After them come the font name, bold and italic as #TRUE# or #FALSE#, and a
  // size that may be fractional.
  const auto saved = parse_scheme_line(
      "\"Mine, too\",\"255\",\"65280\",1,2,3,\"4\",5,6,7,8,\"Courier New\",#FALSE#,#TRUE#,10.5");
  ASSERT_TRUE(saved.settings) << saved.problem;
  EXPECT_EQ(saved.settings->name, "Mine, too");
  EXPECT_EQ(saved.settings->header.interior, 255u);
  EXPECT_EQ(saved.settings->log.interior, 65280u);
  EXPECT_EQ(saved.settings->header.letters, 4u);
  EXPECT_EQ(saved.settings->opponent.letters, 8u);
  EXPECT_EQ(saved.settings->font_name, "Courier New");
  EXPECT_FALSE(saved.settings->font_bold);
  EXPECT_TRUE(saved.settings->font_italic);
  EXPECT_EQ(saved.settings->font_size, 10.5);
}

TEST(SchemeFile, RejectsLinesItCannotRead) {
  const char* bad[] = {
      "\"X\",1,2,3",                                                       // too few fields
      "\"X\",blue,2,3,4,5,6,7,8,9,10,\"Arial\",#TRUE#,#FALSE#,8",          // not a colour
      "\"X\",16777216,2,3,4,5,6,7,8,9,10,\"Arial\",#TRUE#,#FALSE#,8",      // more than 24 bits
      "\"X\",1,2,3,4,5,6,7,8,9,10,\"Arial\",yes,#FALSE#,8",                // not a Boolean
      "\"X\",1,2,3,4,5,6,7,8,9,10,\"Arial\",#TRUE#,#FALSE#,500",           // no such size
      "\"X,1,2,3,4,5,6,7,8,9,10,Arial,#TRUE#,#FALSE#,8",                   // unclosed quote
  };
  // Every bad line gives no settings and a non-empty problem.
  for (const char* line : bad) {
    const auto parsed = parse_scheme_line(line);
    EXPECT_FALSE(parsed.settings) << line;
    EXPECT_FALSE(parsed.problem.empty()) << line;
  }
}

TEST(SchemeFile, CreatedWhenMissingOrEmptyAndNeverRewritten) {
  fixture::TempDir dir;
  const auto created = load_scheme_file(dir.path());
  EXPECT_TRUE(created.created);
  ASSERT_EQ(created.schemes.size(), 1u);
  // The created file holds exactly the default line and a CRLF.
  EXPECT_EQ(fixture::slurp(dir / kSchemeFileName), default_scheme_line() + "\r\n");

  const std::string mixed = default_scheme_line() + "\r\nnot a scheme\n\n\"Two\",1,2,3,4,5,6,7,8,9,10,\"Arial\",#TRUE#,#TRUE#,9";
  fixture::write_bytes(dir / kSchemeFileName, mixed);
  const auto file = load_scheme_file(dir.path());
  EXPECT_FALSE(file.created);
  ASSERT_EQ(file.schemes.size(), 2u);
  EXPECT_EQ(file.schemes.back().name, "Two");
  ASSERT_EQ(file.problems.size(), 1u);
  EXPECT_EQ(file.problems[0].line, 2);
  EXPECT_EQ(fixture::slurp(dir / kSchemeFileName), mixed);

  // An empty file is treated like a missing one and created again.
  fixture::write_bytes(dir / kSchemeFileName, "");
  EXPECT_TRUE(load_scheme_file(dir.path()).created);
}

// An empty name (the save dialog cancelled) still makes an entry of 15 fields.
TEST(SchemeList, EntriesAndLinesReadBackWhateverTheName) {
  // The empty name must survive both the entry form and the line form.
  for (const char* name : {"", "X", "Dark blue"}) {
    colours::ColourSettings s;
    s.name = name;
    s.font_size = 10.5;
    const auto entry = colours::parse_scheme_entry(colours::scheme_entry(s));
    ASSERT_TRUE(entry) << colours::scheme_entry(s);
    EXPECT_EQ(entry->name, name);
    EXPECT_EQ(entry->font_size, 10.5);
    const auto line = colours::parse_scheme_line(colours::scheme_line(s));
    ASSERT_TRUE(line.settings) << line.problem;
    EXPECT_EQ(line.settings->name, name);
  }
  // Neither the file nor the list takes a name with a control character.
  colours::ColourSettings odd;
  odd.name = "Tab\there";
  EXPECT_FALSE(colours::parse_scheme_entry(colours::scheme_entry(odd)));
  // The scheme line reports this exact problem text.
  EXPECT_EQ(colours::parse_scheme_line(colours::scheme_line(odd)).problem, "a name holds a control character");
}
