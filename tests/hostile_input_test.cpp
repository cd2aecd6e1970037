// Files that are not what they seem, given to gamelog write: each gets a
// message naming it, nothing hangs, and no workbook or season folder is damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <fstream>

#include "colours/scheme_file.h"
#include "tests/external_readers.h"
#include "tests/foreign_workbooks.h"
#include "tests/programs.h"
#include "tests/run_fixture.h"

namespace {

// Each test gets a fresh temporary folder holding a season with one player, three records on one
// date that differ only in hits, and an empty working folder that runs start in.
class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::SeasonBuilder s;
    s.add_player(fixture::kNYB, 10001, 1, 501, "Doe", "John", 1);
    for (int game = 0; game < 3; ++game) {  // three records on one date: the third replaces the second
      auto& g = s.add_game(501, fixture::kNYB, 4, 5, fixture::kBOS, true);
      g.batting[season::B_AB] = 4;
      g.batting[season::B_H] = game;
    }
    s.write(season());
    // The working folder must exist before a run can use it as its current directory.
    std::filesystem::create_directories(work());
  }
  std::filesystem::path season() const { return dir / "season"; }
  std::filesystem::path work() const { return dir / "work"; }
  // gamelog write of team 1 from the working folder (or the folder given), ended after 20 seconds.
  readers::Output write(const std::string& book, const std::filesystem::path& from = {}) {
    // An empty from means the run starts in the working folder.
    const auto cwd = from.empty() ? work() : from;
    // timeout ends a run that blocks, for example on opening a FIFO, after 20 seconds, so a hang
    // shows up as a failed exit code and does not stall the suite.
    return readers::run_in(cwd, "timeout 20 " + fixture::program("gamelog") + " write " + readers::shell_quote(season()) +
                                    " --team 1 --workbook " + readers::shell_quote(book));
  }
  // The tests expect exit code 0 when the workbook is written and 1 when a file is refused.
  static int code(const readers::Output& r) { return WEXITSTATUS(r.status); }

  fixture::TempDir dir;
};

}  // namespace

TEST_F(HostileInput, SchemeFileIsWindows1252AndControlCharactersInNamesAreRefused) {
  fixture::write_bytes(work() / colours::kSchemeFileName,
                       colours::default_scheme_line() + "\r\n"
                       "\"Bad\",255,255,255,255,255,0,0,0,0,0,\"Ar\x01ial\",#FALSE#,#FALSE#,10\r\n"
                       "\"Accent\",255,255,255,255,255,0,0,0,0,0,\"Ar\xE9" "al\",#FALSE#,#FALSE#,10\r\n");
  const auto r = write((work() / "book.xlsx").string());
  EXPECT_EQ(code(r), 0) << r.text;
  EXPECT_NE(r.text.find("STAT_COLORS.TXT line 2 skipped: a name holds a control character"), std::string::npos) << r.text;
  EXPECT_EQ(readers::python("check_package.py", {(work() / "book.xlsx").string()}).text, "ok\n");
  const auto d = readers::openpyxl_dump(work() / "book.xlsx");
  // rfind with position 0 is a starts-with test on the font description of cell A3.
  EXPECT_EQ(d.style("(NYB) Doe, John", "A3", "font").rfind("Aréal/", 0), 0u) << d.text;
}

// The fixture's three records on one date make exactly one replaced record.
TEST_F(HostileInput, ThirdRecordOfADateIsReported) {
  const auto r = write((work() / "book.xlsx").string());
  EXPECT_EQ(code(r), 0) << r.text;
  EXPECT_NE(r.text.find("skipped 1 game record(s) of a player's second game on a date, each replaced by a later "
                        "record of that date"),
            std::string::npos)
      << r.text;
}

// Opening a FIFO for writing would block; each run must refuse it instead of waiting.
TEST_F(HostileInput, FifosAreRefusedNotWaitedFor) {
  ASSERT_EQ(::mkfifo((work() / "pipe.xlsx").c_str(), 0644), 0);
  auto r = write((work() / "pipe.xlsx").string());
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("pipe.xlsx: is not a regular file"), std::string::npos) << r.text;
  std::filesystem::remove(work() / colours::kSchemeFileName);  // the first run made it
  ASSERT_EQ(::mkfifo((work() / colours::kSchemeFileName).c_str(), 0644), 0);
  r = write((work() / "book.xlsx").string());
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("STAT_COLORS.TXT is not a regular file"), std::string::npos) << r.text;
  std::filesystem::remove(work() / colours::kSchemeFileName);
  std::filesystem::remove(work() / "LastDir.txt");  // the runs wrote it as they started
  ASSERT_EQ(::mkfifo((work() / "LastDir.txt").c_str(), 0644), 0);
  r = write((work() / "book.xlsx").string());
  // A FIFO in place of LastDir.txt only draws a message, and the run still ends with code 0.
  EXPECT_EQ(code(r), 0) << r.text;
  EXPECT_NE(r.text.find("LastDir.txt is not a regular file"), std::string::npos) << r.text;
}

// Writing through a symlink must leave the link a link and change the file it points to, which now
// has the scheme's Arial font.
TEST_F(HostileInput, LinkedWorkbookIsWrittenThroughAndReadOnlyOneRefused) {
  ASSERT_EQ(code(write((work() / "real.xlsx").string())), 0);
  std::filesystem::create_symlink(work() / "real.xlsx", work() / "link.xlsx");
  fixture::write_bytes(work() / colours::kSchemeFileName,
                       "\"Red\",255,255,255,255,255,0,0,0,0,0,\"Arial\",#FALSE#,#FALSE#,10\r\n");
  auto r = write((work() / "link.xlsx").string());
  EXPECT_EQ(code(r), 0) << r.text;
  EXPECT_TRUE(std::filesystem::is_symlink(work() / "link.xlsx"));
  EXPECT_EQ(readers::openpyxl_dump(work() / "real.xlsx").style("(NYB) Doe, John", "A3", "font").rfind("Arial/", 0), 0u);
  // Setting the mode to read bits only makes the workbook read-only, and the second write must
  // leave its bytes untouched.
  std::filesystem::permissions(work() / "real.xlsx", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  const std::string before = fixture::slurp(work() / "real.xlsx");
  r = write((work() / "real.xlsx").string());
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("real.xlsx: is read-only"), std::string::npos) << r.text;
  EXPECT_EQ(fixture::slurp(work() / "real.xlsx"), before);
}

// A save puts a new file in the workbook's place: it keeps the workbook's
// extended attributes and ACL, and says that the workbook's other hard links
// keep the earlier version (they do).
TEST_F(HostileInput, ASavedWorkbookKeepsItsAttributesAndItsOtherLinksAreNamed) {
  const auto book = work() / "shared.xlsx";
  ASSERT_EQ(code(write(book.string())), 0);
  // The value is passed as six bytes with no terminator; the zeroed buffer below lets it read back
  // as a string.
  ASSERT_EQ(::setxattr(book.c_str(), "user.origin", "league", 6, 0), 0);
  // The whole ACL text is compared before and after the save, including the entry granted here.
  ASSERT_EQ(readers::run("setfacl -m u:65534:rw " + readers::shell_quote(book)).status, 0);
  const std::string acl_before = readers::run("getfacl -cpn " + readers::shell_quote(book)).text;
  // The second name is made before the save. Afterwards it still holds the earlier bytes, which
  // shows that the save put a new file in place rather than rewriting the old one.
  std::filesystem::create_hard_link(book, work() / "other-name.xlsx");
  const std::string earlier = fixture::slurp(book);
  fixture::write_bytes(work() / colours::kSchemeFileName,
                       "\"Red\",255,255,255,255,255,0,0,0,0,0,\"Arial\",#FALSE#,#FALSE#,10\r\n");
  const auto r = write(book.string());
  EXPECT_EQ(code(r), 0) << r.text;
  EXPECT_NE(r.text.find("shared.xlsx has 1 other hard link(s); they keep the earlier version"), std::string::npos) << r.text;
  EXPECT_EQ(fixture::slurp(work() / "other-name.xlsx"), earlier);
  EXPECT_NE(fixture::slurp(book), earlier);
  char value[16] = {};
  EXPECT_EQ(::getxattr(book.c_str(), "user.origin", value, sizeof value), 6);
  EXPECT_EQ(std::string(value), "league");
  const std::string acl_after = readers::run("getfacl -cpn " + readers::shell_quote(book)).text;
  EXPECT_NE(acl_after.find("user:65534:rw-"), std::string::npos) << acl_after;
  EXPECT_EQ(acl_after, acl_before);
}

// A link whose target is gone is refused naming the link and its target; the
// link stays a link and nothing is made where it points.
TEST_F(HostileInput, ALinkToAMissingWorkbookIsRefusedNamingItsTarget) {
  // The target lies in a folder that does not exist; the run must not create that folder.
  std::filesystem::create_symlink(work() / "moved" / "real.xlsx", work() / "dangling.xlsx");
  const auto r = write((work() / "dangling.xlsx").string());
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("dangling.xlsx: is a link to " + (work() / "moved" / "real.xlsx").string() + ", which does not exist"),
            std::string::npos)
      << r.text;
  EXPECT_TRUE(std::filesystem::is_symlink(work() / "dangling.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(work() / "moved"));
}

TEST_F(HostileInput, TheSeasonFolderIsNeverWritten) {
  // A sorted list of the season folder's names, compared before and after the runs.
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(season())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_EQ(code(write((work() / "made.xlsx").string())), 0);
  std::filesystem::copy_file(work() / "made.xlsx", season() / "kept.xlsx");  // a workbook kept there by hand
  std::filesystem::create_symlink(season() / "kept.xlsx", work() / "link.xlsx");
  const std::string kept = fixture::slurp(season() / "kept.xlsx");
  const auto before = files();
  // A relative workbook name from a run inside the season folder would land in the season folder,
  // so it is refused.
  auto r = write("book.xlsx", season());  // run from inside the season folder, the workbook there
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("would be written into the season folder"), std::string::npos) << r.text;
  // Run from inside it with the workbook elsewhere: the settings go to the user's folders, none there.
  r = write((work() / "from-inside.xlsx").string(), season());
  EXPECT_EQ(code(r), 0) << r.text;
  EXPECT_EQ(files(), before);
  // Each way into the season folder is refused: a path straight into it and a link that points
  // into it.
  r = write((season() / "book.xlsx").string());  // the workbook put into it
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("would be written into the season folder"), std::string::npos) << r.text;
  r = write((work() / "link.xlsx").string());  // a link to a workbook in it
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("would be written into the season folder"), std::string::npos) << r.text;
  // A workbook folder under the season folder is refused before it is made, and the message names
  // its path relative to the season folder.
  r = readers::run_in(work(), "timeout 20 " + fixture::program("gamelog") + " write " + readers::shell_quote(season()) +
                                  " --all-teams --workbook-dir " + readers::shell_quote(season() / "books" / "2024"));
  EXPECT_EQ(code(r), 1) << r.text;  // a folder for the workbooks made in it
  EXPECT_NE(r.text.find("books/2024 would be made in the season folder"), std::string::npos) << r.text;
  // Even the one run that succeeded left the season folder's listing unchanged.
  EXPECT_EQ(files(), before);
  EXPECT_EQ(fixture::slurp(season() / "kept.xlsx"), kept);
}

TEST_F(HostileInput, HugeLegacyWorkbookIsRecognisedByItsHeaderAlone) {
  if (readers::kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than the limit given";
  const auto old = work() / "huge.xls";
  {
    std::ofstream out(old, std::ios::binary);
    // The header that the run must recognise, padded with zeros to 512 bytes.
    out << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(504, '\0');
  }
  // 3 << 30 bytes is 3 GiB; the file is sparse, so it takes almost no disk space.
  std::filesystem::resize_file(old, 3ull << 30);  // 3 GB, sparse
  // The address space is capped at 200 MiB, so reading the whole file would fail; the expected
  // message therefore shows that only the header was read.
  const auto r = readers::run_in(work(), "prlimit --as=" + std::to_string(200 << 20) + " timeout 20 " +
                                             fixture::program("gamelog") + " write " + readers::shell_quote(season()) +
                                             " --team 1 --workbook huge.xls");
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("huge.xls: is a legacy .xls workbook"), std::string::npos) << r.text;
}

TEST_F(HostileInput, NewWorkbookMustBeAnXlsxAndOpenDocumentIsNamed) {
  // Each new name that is not .xlsx is refused with code 1 and no file is created.
  for (const char* name : {"new.xlsm", "new.xls", "new.csv", "new"}) {
    const auto r = write((work() / name).string());
    EXPECT_EQ(code(r), 1) << name << ": " << r.text;
    EXPECT_NE(r.text.find("a new workbook is an .xlsx workbook"), std::string::npos) << r.text;
    EXPECT_FALSE(std::filesystem::exists(work() / name));
  }
  // An existing OpenDocument file is refused with a message that names its kind.
  fixture::writable_copy(work(), "lo.ods");
  const auto r = write((work() / "lo.ods").string());
  EXPECT_EQ(code(r), 1) << r.text;
  EXPECT_NE(r.text.find("is an OpenDocument spreadsheet"), std::string::npos) << r.text;
}
