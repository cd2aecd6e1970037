// Failures of the machine around a run, injected: an unusable temporary
// folder, a full disk, a read-only workbook folder, unreadable season files.
// Each ends the run with a message and leaves the workbook byte for byte as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// One run of gamelog on a copy of the workbook under a limit, judged: it
// saves a whole workbook (0), or ends saying the true cause and leaving the
// copy as it was (1), or could not even start (the loader's 127). A crash, or
// a healthy workbook called damaged or foreign, fails.
struct Limited {
  int saved = 0, refused = 0;
};

void judge(const readers::Output& r, const std::string& limit, const std::string& cause,
           const std::filesystem::path& copy, const std::string& original, Limited& tally) {
  const int code = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -WTERMSIG(r.status);
  for (const char* wrong : {"damaged", "not an .xlsx", "not a zip", "Zlib", "Malloc", "another program"}) {
    EXPECT_EQ(r.text.find(wrong), std::string::npos) << limit << ": " << r.text;
  }
  if (code == 0) {
    ++tally.saved;
    const auto d = readers::openpyxl_dump(copy);
    EXPECT_FALSE(d.facts.count("error")) << limit << ": " << d.text;
  } else if (code == 1) {
    ++tally.refused;
    EXPECT_NE(r.text.find(cause), std::string::npos) << limit << ": " << r.text;
    EXPECT_EQ(fixture::slurp(copy), original) << limit;
  } else {
    EXPECT_EQ(code, 127) << limit << ": " << r.text;  // the program's libraries could not be loaded
    EXPECT_EQ(fixture::slurp(copy), original) << limit;
  }
}

// Too little memory at every step of a run: a mebibyte apart up to where a
// run first saves, then 16 KiB apart in the mebibyte below, where the
// allocations inside libzip and zlib, reading the workbook, fail one by one.
TEST_F(InjectedFailure, MemoryRunningOut) {
  if (readers::kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than the limits given";
  Limited tally;
  const auto run = [&](long bytes) {
    std::filesystem::copy_file(book(), work() / "copy.xlsx", std::filesystem::copy_options::overwrite_existing);
    const auto r = sh("prlimit --as=" + std::to_string(bytes) + " " + fixture::program("gamelog") +
                      " write season --team 1 --workbook copy.xlsx");
    const int saved_before = tally.saved;
    judge(r, std::to_string(bytes) + " bytes", "out of memory", work() / "copy.xlsx", original_, tally);
    return tally.saved > saved_before;
  };
  long first_saved = 0;
  for (long mib = 8; mib <= 64 && !first_saved; ++mib) {
    if (run(mib << 20)) first_saved = mib << 20;
  }
  ASSERT_GT(first_saved, 0) << "no run saved under 64 MiB";
  for (long bytes = first_saved - (1 << 20); bytes < first_saved; bytes += 16 << 10) run(bytes);
  EXPECT_GT(tally.refused, 0);
}

// Too few file descriptors: the workbook is never called damaged; the
// system's reason is given.
TEST_F(InjectedFailure, TooFewFileDescriptors) {
  if (readers::kAddressSanitizer) GTEST_SKIP() << "the sanitizers' runtime needs file descriptors of its own";
  Limited tally;
  for (int files = 3; files <= 16; ++files) {
    std::filesystem::copy_file(book(), work() / "copy.xlsx", std::filesystem::copy_options::overwrite_existing);
    const auto r = sh("prlimit --nofile=" + std::to_string(files) + " " + fixture::program("gamelog") +
                      " write season --team 1 --workbook copy.xlsx");
    judge(r, std::to_string(files) + " files", "Too many open files", work() / "copy.xlsx", original_, tally);
  }
  EXPECT_GT(tally.refused, 0);
  EXPECT_GT(tally.saved, 0);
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
  // Stopped by a signal while its save is under way (its temporary file
  // there), gamelog leaves no temporary file either, and the workbook as it
  // was. A run that saves before the signal lands is tried again.
  std::filesystem::remove(alive);
  ASSERT_EQ(sh(fixture::program("gamelog-sample") + " league --teams 12").status, 0);
  bool killed_while_saving = false;
  for (int attempt = 0; attempt < 20 && !killed_while_saving; ++attempt) {
    const std::string before = fixture::slurp(book());
    const pid_t run = ::fork();
    if (run == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1), ::dup2(null, 2);
      if (::chdir(work().c_str()) != 0) ::_exit(126);
      const std::string program = (std::filesystem::path(GAMELOG_BIN_DIR) / "gamelog").string(), target = book().string();
      ::execl(program.c_str(), "gamelog", "write", "league", "--all-teams", "--workbook", target.c_str(), nullptr);
      ::_exit(127);
    }
    ASSERT_GT(run, 0);
    int status = 0;
    bool saving = false;
    while (!saving && ::waitpid(run, &status, WNOHANG) == 0) {
      for (const auto& e : std::filesystem::directory_iterator(book().parent_path())) {
        saving = saving || e.path().filename().string().find(".gamelog-save-") != std::string::npos;
      }
      if (!saving) ::usleep(200);
    }
    if (saving) {
      ::kill(run, SIGTERM);
      ::waitpid(run, &status, 0);
    }
    killed_while_saving = saving && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    if (killed_while_saving) {
      EXPECT_EQ(fixture::slurp(book()), before) << "attempt " << attempt;
    }
    for (const auto& e : std::filesystem::directory_iterator(book().parent_path())) {
      EXPECT_EQ(e.path().filename(), "team.xlsx") << "left behind: " << e.path();
    }
  }
  EXPECT_TRUE(killed_while_saving) << "no run was killed while it saved";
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

// Lock files another user left: one that cannot be read is named with the
// system's reason; one of ours whose run has ended is named as such, with
// whose it is. The workbook is left as it was either way.
TEST_F(InjectedFailure, AnotherUsersLockFileIsNamedForWhatItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "the runs of another user need root to start them";
  std::filesystem::permissions(book().parent_path(), std::filesystem::perms::all);
  const auto lock = book().parent_path() / ".~lock.team.xlsx#";
  fixture::write_bytes(lock, "x");
  std::filesystem::permissions(lock, std::filesystem::perms::none);
  expect_failed_untouched(write(as_ordinary_user()), "its lock file " + lock.string() + " cannot be read (Permission denied)");
  const auto gone = readers::run("sh -c 'echo $$'").text;  // a process that has ended
  const std::string pid = gone.substr(0, gone.find('\n'));
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  fixture::write_bytes(lock, "gamelog (process " + pid + "),root," + host + ",01.01.2026 10:00,gamelog:" + pid + ";");
  std::filesystem::permissions(lock, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  expect_failed_untouched(write(as_ordinary_user()),
                          "was left by a run of user root (process " + pid + ") that has ended, and this user may not remove it");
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
