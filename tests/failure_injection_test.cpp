// Failures of the machine around a run, injected: an unusable temporary
// folder, a full disk, a read-only workbook folder, unreadable season files.
// Each ends the run with a message and leaves the workbook byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/external_readers.h"
#include "tests/programs.h"
#include "tests/temp_dir.h"

namespace {

// A small sample season and team 1's workbook written into it, in a working
// folder open to everyone (the runs under another user write there too).
class InjectedFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(work());
    std::filesystem::permissions(work(), std::filesystem::perms::all);
    ASSERT_EQ(sh(fixture::program("gamelog-sample") + " season --teams 2 --players-per-team 16 --games 20").status, 0);
    const auto first = write();
    ASSERT_EQ(first.status, 0) << first.text;
    std::filesystem::permissions(book(), std::filesystem::perms::all);
    original_ = fixture::slurp(book());
  }

  std::filesystem::path work() const { return dir_ / "work"; }
  std::filesystem::path book() const { return work() / "books" / "team.xlsx"; }
  readers::Output sh(const std::string& command) { return readers::run_in(work(), command); }
  // gamelog write of team 1 into the workbook, after the shell prelude given.
  readers::Output write(const std::string& prelude = "") {
    std::filesystem::create_directories(book().parent_path());
    return sh(prelude + fixture::program("gamelog") + " write season --team 1 --workbook " + readers::shell_quote(book()));
  }
  // The exit status, the message naming what failed, nothing announced, the workbook as it was.
  void expect_failed_untouched(const readers::Output& r, const std::string& names) {
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.text;
    EXPECT_NE(r.text.find(names), std::string::npos) << r.text;
    EXPECT_EQ(r.text.find("Wrote"), std::string::npos) << r.text;
    EXPECT_EQ(fixture::slurp(book()), original_);
  }
  // Runs as an ordinary user: root would pass every permission check.
  static std::string as_ordinary_user() {
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  }

  fixture::TempDir dir_;
  std::string original_;
};

}  // namespace

// The sheets are kept and compressed in memory: an unusable temporary folder
// does not matter, and what is announced is what the workbook holds.
TEST_F(InjectedFailure, TemporaryFolderThatIsAFileIsNotNeeded) {
  fixture::write_bytes(work() / "not-a-folder", "x");
  std::filesystem::remove(book());
  const auto r = write("TMPDIR=" + readers::shell_quote(work() / "not-a-folder") + " ");
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  const auto d = readers::openpyxl_dump(book());
  EXPECT_FALSE(d.facts.count("error")) << d.text;
  size_t announced = 0;
  for (size_t at = r.text.find("Wrote sheet "); at != std::string::npos; at = r.text.find("Wrote sheet ", at + 1)) ++announced;
  const std::string sheets = d.text.substr(0, d.text.find('\n'));  // "sheets A|B|..."
  EXPECT_EQ(static_cast<size_t>(std::count(sheets.begin(), sheets.end(), '|')) + 1, announced) << r.text;
}

TEST_F(InjectedFailure, FullDisk) {
  // Writes past the limit fail as on a full disk (EFBIG, the signal ignored):
  // the saved workbook is about 98 KB.
  const std::pair<int, std::string> cases[] = {{16, book().string() + ": could not be saved"},
                                               {64, book().string() + ": could not be saved"}};
  for (const auto& [kib, names] : cases) {
    expect_failed_untouched(write("trap '' XFSZ; prlimit --fsize=" + std::to_string(kib * 1024) + " "), names);
    for (const auto& e : std::filesystem::directory_iterator(book().parent_path())) {
      EXPECT_EQ(e.path().filename(), "team.xlsx") << "left behind: " << e.path();
    }
  }
}

// Too little memory at every step of a run: it either saves a whole workbook
// or ends with a message and leaves the workbook as it was.
TEST_F(InjectedFailure, MemoryRunningOut) {
  if (readers::kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than the limits given";
  int failed = 0, saved = 0;
  for (int mib = 12; mib <= 26; mib += 2) {
    std::filesystem::copy_file(book(), work() / "copy.xlsx", std::filesystem::copy_options::overwrite_existing);
    const auto r = sh("prlimit --as=" + std::to_string(mib << 20) + " " + fixture::program("gamelog") +
                      " write season --team 1 --workbook copy.xlsx");
    const int code = WEXITSTATUS(r.status);
    if (code == 1) {
      ++failed;
      EXPECT_NE(r.text.find("memory"), std::string::npos) << mib << " MiB: " << r.text;  // out of memory, or zlib's words for it
      EXPECT_EQ(fixture::slurp(work() / "copy.xlsx"), original_) << mib << " MiB";
    } else if (code == 0) {
      ++saved;
      const auto d = readers::openpyxl_dump(work() / "copy.xlsx");
      EXPECT_FALSE(d.facts.count("error")) << mib << " MiB: " << d.text;
    } else {
      // Too little to load the program's libraries at all: nothing was touched.
      EXPECT_EQ(fixture::slurp(work() / "copy.xlsx"), original_) << mib << " MiB: " << r.text;
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(saved, 0);
}

// A save killed halfway leaves its temporary file, named after the workbook
// and the process; the next run removes those whose process is gone, and
// leaves another running program's alone.
TEST_F(InjectedFailure, KilledSaveLeavesNothingTheNextRunKeeps) {
  const auto gone = readers::run("sh -c 'echo $$'").text;  // a process that has ended
  const auto dead = book().parent_path() / ("team.xlsx.gamelog-save-" + gone.substr(0, gone.find('\n')));
  const auto alive = book().parent_path() / ("team.xlsx.gamelog-save-" + std::to_string(::getpid()));
  fixture::write_bytes(dead, "half a workbook");
  fixture::write_bytes(alive, "another run's");
  const auto r = write();
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.text;
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(alive));
  // Stopped by a signal during its run, gamelog leaves no temporary file either.
  std::filesystem::remove(alive);
  const auto stopped = sh("(" + fixture::program("gamelog") + " write season --all-teams --workbook " +
                          readers::shell_quote(book()) + " & pid=$!; sleep 0.05; kill $pid; wait $pid) >/dev/null 2>&1");
  (void)stopped;
  for (const auto& e : std::filesystem::directory_iterator(book().parent_path())) {
    EXPECT_EQ(e.path().filename(), "team.xlsx") << "left behind: " << e.path();
  }
}

TEST_F(InjectedFailure, ReadOnlyWorkbookFolder) {
  std::filesystem::permissions(book().parent_path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::group_exec |
                                                         std::filesystem::perms::others_read |
                                                         std::filesystem::perms::others_exec);
  expect_failed_untouched(write(as_ordinary_user()), book().string());
}

TEST_F(InjectedFailure, UnreadableSeasonFiles) {
  const auto players = work() / "season" / "xqrplyr.dat";
  std::filesystem::permissions(players, std::filesystem::perms::none);
  expect_failed_untouched(write(as_ordinary_user()), "cannot read season/xqrplyr.dat: Permission denied");
  std::filesystem::remove(players);
  std::filesystem::create_directory(players);
  expect_failed_untouched(write(), "cannot read season/xqrplyr.dat: it is a folder");
  const auto teams = work() / "season" / "xqrteam.dat";
  std::filesystem::remove(teams);
  std::filesystem::create_directory(teams);
  expect_failed_untouched(write(), "cannot read season/xqrteam.dat: it is a folder");
  std::filesystem::remove(teams);
  ASSERT_EQ(::mkfifo(teams.c_str(), 0644), 0);
  expect_failed_untouched(write(), "cannot read season/xqrteam.dat: it is not a regular file");
}
