// The workbook's lock: held from open to save, waited for when another run
// holds it, refused when a spreadsheet program holds it, taken over when a
// run of ours left it behind; and the save's own care for the file it replaces.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <thread>

#include "platform/path_text.h"
#include "platform/process.h"
#include "tests/temp_dir.h"
#include "xlsx/workbook.h"
#include "xlsx/workbook_error.h"

using namespace xlsx;

namespace {

// Makes a real one-sheet workbook through add and save, so each test starts from a file on disk
// with no lock beside it. Later sheet counts start from this one sheet.
void make_book(const std::filesystem::path& p, const std::string& sheet = "Kept") {
  auto wb = Workbook::add(p);
  wb.add_sheet(sheet).range("A1").set_value(1);
  wb.save();
}

// A wait of that long, told of nothing and never cancelled.
LockWait patience(std::chrono::milliseconds ms) {
  LockWait wait;
  wait.patience = ms;
  return wait;
}

// Opens the workbook and drops it at once. It returns the WorkbookError text, or "(opened)" when
// the open succeeded, in which case the drop has already given up the lock. Exceptions of other
// types pass through to the test.
std::string open_error(const std::filesystem::path& p, const LockWait& wait = {}) {
  try {
    Workbook::open(p, wait);
  } catch (const WorkbookError& e) {
    return e.what();
  }
  return "(opened)";
}

// Builds a lock record in the layout the workbook writes: name, user, host, time and a last field,
// comma-separated and ended by ';'. Records of ours carry "gamelog:<pid>" in the last field, which
// is how a test makes a lock look like one our run left.
std::string lock_line(const std::string& name, const std::string& host, const std::string& last) {
  return name + ",someone," + host + ",13.12.2026 09:00," + last + ";";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(WorkbookLock, IsHeldWhileTheWorkbookIsOpenAndGoneAfterSaveOrDrop) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_book(book);
  // The lock sits in the book's folder, named ".~lock." plus the file name plus "#".
  const auto lock = lock_file_of(book);
  EXPECT_EQ(lock, dir / ".~lock.book.xlsx#");
  EXPECT_FALSE(std::filesystem::exists(lock)) << "a save left its lock behind";
  {
    auto wb = Workbook::open(book);
    const std::string text = fixture::slurp(lock);
    EXPECT_TRUE(contains(text, "gamelog (process " + std::to_string(platform::process_id()) + ")")) << text;
    EXPECT_TRUE(contains(text, "," + platform::host_name() + ",")) << text;
    EXPECT_EQ(text.back(), ';');
    wb.add_sheet("New").range("A1").set_value(2);
    wb.save();
    EXPECT_FALSE(std::filesystem::exists(lock));
  }
  { auto dropped = Workbook::open(book); }
  EXPECT_FALSE(std::filesystem::exists(lock));
  { auto added = Workbook::add(dir / "new.xlsx"); }
  EXPECT_FALSE(std::filesystem::exists(lock_file_of(dir / "new.xlsx")));
  fixture::write_bytes(dir / "bad.xlsx", "not a zip");
  // A failed open leaves no lock behind either.
  EXPECT_TRUE(contains(open_error(dir / "bad.xlsx"), "not an .xlsx workbook"));
  EXPECT_FALSE(std::filesystem::exists(lock_file_of(dir / "bad.xlsx")));
}

TEST(WorkbookLock, AnotherProgramsLockIsRefusedNamingTheFileAndWhoMadeIt) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_book(book);
  const std::string before = fixture::slurp(book);
  // The first field is empty and the last field is not "gamelog:<pid>", so the record is not one
  // of ours. That is why it is refused rather than waited for.
  const std::string theirs = ",alice,deskhost,13.12.2026 09:00,file:///home/alice/.config/libreoffice/4;";
  fixture::write_bytes(lock_file_of(book), theirs);
  // Both no patience and two seconds of it must fail at once; the one-second bound below would
  // catch a wait.
  for (const auto& wait : {LockWait{}, patience(std::chrono::milliseconds(2000))}) {
    const auto start = std::chrono::steady_clock::now();
    const std::string message = open_error(book, wait);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << "waited for a program that is not ours";
    EXPECT_TRUE(contains(message, "is open in another program")) << message;
    EXPECT_TRUE(contains(message, lock_file_of(book).string())) << message;
    EXPECT_TRUE(contains(message, "alice on deskhost since 13.12.2026 09:00")) << message;
  }
  // The refusal changes neither the other program's lock nor the workbook.
  EXPECT_EQ(fixture::slurp(lock_file_of(book)), theirs);
  EXPECT_EQ(fixture::slurp(book), before);
  // A new workbook of that name is refused the same way.
  fixture::write_bytes(lock_file_of(dir / "new.xlsx"), theirs);
  try {
    Workbook::add(dir / "new.xlsx");
    FAIL() << "a new workbook went past another program's lock";
  } catch (const WorkbookError& e) {
    EXPECT_TRUE(contains(e.what(), "alice")) << e.what();
  }
}

TEST(WorkbookLock, ALockOurRunLeftOnThisMachineIsTakenOver) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_book(book);
  // A run that was killed: its process is gone, its lock file is there, nobody holds it.
  fixture::write_bytes(lock_file_of(book), lock_line("gamelog (process 2147483646)", platform::host_name(),
                                                     "gamelog:2147483646"));
  {
    // After the takeover the record's last field carries our own process id.
    auto wb = Workbook::open(book);
    EXPECT_TRUE(contains(fixture::slurp(lock_file_of(book)), "gamelog:" + std::to_string(platform::process_id())));
    wb.add_sheet("New").range("A1").set_value(2);
    wb.save();
  }
  EXPECT_FALSE(std::filesystem::exists(lock_file_of(book)));
  // The original sheet plus "New": the takeover lost nothing that was saved.
  EXPECT_EQ(Workbook::open(book).sheet_count(), 2);
  // An empty lock file (a run killed between making it and writing it) too.
  fixture::write_bytes(lock_file_of(book), "");
  EXPECT_EQ(open_error(book), "(opened)");
}

TEST(WorkbookLock, ASecondRunWaitsForTheFirstAndFailsClearlyWhenItDoesNotFinish) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_book(book);
  const std::string before = fixture::slurp(book);
  // The first workbook holds the lock until the finisher thread below saves it.
  auto first = Workbook::open(book);
  std::vector<std::string> told;
  LockWait wait = patience(std::chrono::milliseconds(300));
  wait.waiting = [&](const std::string& m) { told.push_back(m); };
  const std::string message = open_error(book, wait);
  // One message covers the whole 300 ms wait, not one per check of the lock.
  ASSERT_EQ(told.size(), 1u) << message;
  EXPECT_TRUE(contains(told[0], "waiting for gamelog (process " + std::to_string(platform::process_id()) + ")"))
      << told[0];
  EXPECT_TRUE(contains(told[0], "to finish with " + book.string())) << told[0];
  EXPECT_TRUE(contains(message, "is still being written by another run")) << message;
  EXPECT_TRUE(contains(message, "nothing was written")) << message;
  // Giving up must leave the holder's lock and the workbook as they were.
  EXPECT_TRUE(std::filesystem::exists(lock_file_of(book))) << "the second run removed the first one's lock";
  EXPECT_EQ(fixture::slurp(book), before);

  // Once the first one saves, the waiting one goes on with what it saved.
  std::thread finisher([&] {
    // The delay lets the open below begin waiting before the lock goes away.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    first.add_sheet("First").range("A1").set_value(1);
    first.save();
  });
  // Twenty seconds is far beyond the 200 ms delay. The open returns once the first save removes
  // the lock, and it reads what was saved, so "Second" follows "First".
  auto second = Workbook::open(book, patience(std::chrono::seconds(20)));
  finisher.join();
  second.add_sheet("Second").range("A1").set_value(2);
  second.save();
  auto both = Workbook::open(book);
  // "Kept", "First" and "Second", in that order.
  ASSERT_EQ(both.sheet_count(), 3);
  EXPECT_EQ(both.sheet_name(1), "First");
  EXPECT_EQ(both.sheet_name(2), "Second");
}

TEST(WorkbookLock, ALockOfOursFromAnotherMachineIsWaitedForNotTakenOver) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_book(book);
  // The host name is made to differ from ours, so the process id cannot be checked here and the
  // lock is only waited for.
  const std::string other = lock_line("gamelog (process 77)", "elsewhere-" + platform::host_name(), "gamelog:77");
  fixture::write_bytes(lock_file_of(book), other);
  const std::string message = open_error(book, patience(std::chrono::milliseconds(200)));
  EXPECT_TRUE(contains(message, "still being written")) << message;
  EXPECT_TRUE(contains(message, "on elsewhere-" + platform::host_name())) << message;
  // The message tells the user which lock file to remove by hand.
  EXPECT_TRUE(contains(message, "remove " + lock_file_of(book).string())) << message;
  EXPECT_EQ(fixture::slurp(lock_file_of(book)), other);
}

#ifndef _WIN32  // on Windows a new file takes its folder's permissions, as other programs' saves do
TEST(WorkbookSave, KeepsTheWorkbooksOwnerGroupAndPermissions) {
  fixture::TempDir dir;
  const auto book = dir / "book.xlsx";
  make_book(book);
  // As root any owner can be given; otherwise a group of the user's own.
  const uid_t uid = ::geteuid() == 0 ? 4321 : ::geteuid();
  gid_t gid = ::geteuid() == 0 ? 8765 : ::getegid();
  if (::geteuid() != 0) {
    gid_t groups[64];
    // The loop keeps the last supplementary group that differs from the effective group, so the
    // save must carry over a group other than the default. With no such group, gid stays the
    // user's own and chown still succeeds.
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n; ++i) {
      if (groups[i] != ::getegid()) gid = groups[i];
    }
  }
  ASSERT_EQ(::chown(book.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(book.c_str(), 0640), 0);
  {
    auto wb = Workbook::open(book);
    wb.add_sheet("New").range("A1").set_value(2);
    wb.save();
  }
  struct stat st {};
  ASSERT_EQ(::stat(book.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_gid, gid);
  // The 07777 mask keeps the permission and special bits and drops the file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Workbook::open(book).sheet_count(), 2);
}
#endif

TEST(WorkbookSave, AWorkbookWhoseNameFillsTheFileSystemsLimitCanBeUpdated) {
  fixture::TempDir dir;
  // 255 bytes, the most a name may have; "é" puts two-byte characters where the temporary name is cut.
  std::string name;
  while (name.size() + 2 <= 255 - 5) name += "\xC3\xA9";
  // Worked: "é" is added while size+2 stays within 250, which gives 125 copies and 250 bytes. No
  // 'x' padding is needed, and ".xlsx" brings the name to 255 bytes.
  name += std::string(255 - 5 - name.size(), 'x') + ".xlsx";
  ASSERT_EQ(name.size(), 255u);
  const auto book = dir.path() / platform::path_of(name);
  make_book(book);
  {
    auto wb = Workbook::open(book);
    wb.add_sheet("New").range("A1").set_value(2);
    wb.save();
  }
  EXPECT_EQ(Workbook::open(book).sheet_count(), 2);
  // Only the book may remain: no temporary file and no lock.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(platform::utf8_of(entry.path().filename()), name) << "left behind";
  }
}
