// Runs of gamelog that meet: several at once into one workbook, and the
// set-ups that make a save fail (a file-size limit, a folder the user may not
// write in, a folder that cannot be searched). Each run that says it wrote
// its sheets has them in the file; each that fails says why and leaves the
// workbook as it was, with nothing beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "sheet/process.h"
#include "sheet/workbook_choice.h"
#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/temp_dir.h"
#include "xlsx/workbook.h"

namespace {

class SharedWorkbook : public fixture::ProgramsInAFolder {
 protected:
  void SetUp() override { make_sample_season("--teams 8 --players-per-team 16 --games 8"); }

  // The sheet names the workbook holds.
  std::set<std::string> sheets_of(const std::filesystem::path& book) {
    auto wb = xlsx::Workbook::open(book);
    std::set<std::string> names;
    for (int i = 0; i < wb.sheet_count(); ++i) names.insert(wb.sheet_name(i));
    return names;
  }

  // What is in the folder besides the season, the colour and folder files and the workbooks named.
  std::vector<std::string> strays(const std::set<std::string>& expected) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name != "season" && name != "STAT_COLORS.TXT" && name != "LastDir.txt" && !expected.count(name)) {
        found.push_back(name);
      }
    }
    return found;
  }
};

std::vector<std::string> lines_starting(const std::string& text, const std::string& start) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) out.push_back(line.substr(start.size()));
  }
  return out;
}

}  // namespace

TEST_F(SharedWorkbook, EveryRunThatSaysItWroteHasAllItsSheetsInTheFile) {
  ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --workbook base.xlsx").status, 0);
  struct Case {
    int writers, rounds;
  };
  for (const Case c : {Case{2, 25}, Case{7, 5}}) {
    for (int round = 0; round < c.rounds; ++round) {
      std::string script = "cp base.xlsx book.xlsx && rm -f out.* err.* rc.*; ";
      for (int t = 2; t < 2 + c.writers; ++t) {
        const std::string n = std::to_string(t);
        script += "(" + fixture::program("gamelog") + " write season --team " + n + " --workbook book.xlsx >out." + n +
                  " 2>err." + n + "; echo $? >rc." + n + ") & ";
      }
      ASSERT_EQ(sh(script + "wait").status, 0);
      const auto held = sheets_of(dir / "book.xlsx");  // it opens, and holds
      const auto base = sheets_of(dir / "base.xlsx");
      for (const auto& s : base) EXPECT_TRUE(held.count(s)) << "team 1's sheet " << s << " was lost";
      for (int t = 2; t < 2 + c.writers; ++t) {
        const std::string n = std::to_string(t);
        const std::string out = fixture::slurp(dir / ("out." + n)), err = fixture::slurp(dir / ("err." + n));
        const int code = std::stoi(fixture::slurp(dir / ("rc." + n)));
        // Each waits for the others: none fails.
        EXPECT_EQ(code, 0) << c.writers << " writers, round " << round << ", team " << n << ": " << err;
        if (code != 0) continue;
        const auto wrote = lines_starting(out, "Wrote sheet ");
        EXPECT_FALSE(wrote.empty()) << out;
        for (const auto& s : wrote) {
          EXPECT_TRUE(held.count(s)) << c.writers << " writers, round " << round << ": team " << n
                                     << " said it wrote " << s << ", which the workbook does not hold";
        }
      }
    }
  }
  EXPECT_EQ(readers::python("check_package.py", {(dir / "book.xlsx").string()}).status, 0);
  const auto opened = readers::run("/usr/bin/python3 -c \"import openpyxl,sys; openpyxl.load_workbook(sys.argv[1])\" " +
                                   readers::shell_quote(dir / "book.xlsx"));
  EXPECT_EQ(opened.status, 0) << opened.text;
  EXPECT_EQ(strays({"base.xlsx", "book.xlsx", "out.2", "out.3", "out.4", "out.5", "out.6", "out.7", "out.8",
                    "err.2", "err.3", "err.4", "err.5", "err.6", "err.7", "err.8", "rc.2", "rc.3", "rc.4", "rc.5",
                    "rc.6", "rc.7", "rc.8"}),
            std::vector<std::string>{});
}

TEST_F(SharedWorkbook, AFileSizeLimitFailsTheSaveWithAMessageAndLeavesNothingBehind) {
  ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --workbook book.xlsx").status, 0);
  const std::string before = fixture::slurp(dir / "book.xlsx");
  // 16 blocks of 512 bytes: enough for the small files, far too little for the workbook.
  const auto r = sh("ulimit -f 16 && " + fixture::program("gamelog") + " write season --team 2 --workbook book.xlsx");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_FALSE(WIFSIGNALED(r.status)) << r.text;
  EXPECT_NE(r.text.find("book.xlsx: could not be saved (File too large); the file on disk is unchanged"),
            std::string::npos)
      << r.text;
  EXPECT_EQ(fixture::slurp(dir / "book.xlsx"), before);
  EXPECT_EQ(strays({"book.xlsx"}), std::vector<std::string>{});
}

// The settings files are put in place whole or not at all: a limit that
// lets no file be written leaves LastDir.txt as it was, and makes no empty
// STAT_COLORS.TXT.
TEST_F(SharedWorkbook, SettingsFilesThatCannotBeWrittenAreLeftAsTheyWereAndNoneIsMadeEmpty) {
  // A working folder with its own LastDir.txt keeps the settings (portable use).
  fixture::write_bytes(dir / "LastDir.txt", "/earlier/season\r\n");
  const auto r = sh("ulimit -f 0 && " + fixture::program("gamelog") + " write season --team 2 --workbook book.xlsx");
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find("book.xlsx: its lock file ./.~lock.book.xlsx# cannot be made (File too large)"), std::string::npos)
      << r.text;
  EXPECT_EQ(fixture::slurp(dir / "LastDir.txt"), "/earlier/season\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "STAT_COLORS.TXT"));  // a run makes no scheme file
  EXPECT_EQ(strays({}), std::vector<std::string>{});
}

TEST_F(SharedWorkbook, AFolderTheUserMayNotWriteInIsNamed) {
  std::filesystem::create_directories(dir / "books");
  std::filesystem::create_directories(dir / "work");
  ASSERT_EQ(sh(fixture::program("gamelog") + " write season --team 1 --workbook books/book.xlsx").status, 0);
  const std::string before = fixture::slurp(dir / "books" / "book.xlsx");
  std::filesystem::permissions(dir / "books" / "book.xlsx", std::filesystem::perms(0666));
  std::filesystem::permissions(dir / "books", std::filesystem::perms(0555));
  std::filesystem::permissions(dir / "work", std::filesystem::perms(0777));
  // As root, permissions do not hold: run as nobody.
  const std::string as_user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const auto r = sh("cd work && " + as_user + fixture::program("gamelog") +
                    " write ../season --team 2 --workbook ../books/book.xlsx");
  std::filesystem::permissions(dir / "books", std::filesystem::perms(0755));
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
  EXPECT_NE(r.text.find("the folder ../books must be writable"), std::string::npos) << r.text;
  EXPECT_EQ(fixture::slurp(dir / "books" / "book.xlsx"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "books"), {}), 1);
}

TEST(NextFreeBook, AFolderThatCannotBeSearchedIsReportedNotLoopedOver) {
  fixture::TempDir dir;
  std::filesystem::create_directory_symlink("loop", dir / "loop");  // every name under it is a loop of links
  try {
    sheet::next_free_book(dir / "loop");
    FAIL() << "a name was proposed in a folder that cannot be searched";
  } catch (const sheet::ProcessError& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "loop").string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(sheet::next_free_book(dir.path()), dir / "Book1.xlsx");
  fixture::write_bytes(dir / "Book1.xlsx", "x");
  EXPECT_EQ(sheet::next_free_book(dir.path()), dir / "Book2.xlsx");
}
