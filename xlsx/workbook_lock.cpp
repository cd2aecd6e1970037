/*
 * Takes, checks and gives back the lock file kept beside a workbook. take() names the file with
 * lock_file_of, locks it through platform::LockedFile and reads its
 * "name,user,host,since,profile;" fields with parse_holder. A blank file, or one left by a run of
 * ours on this host, is rewritten with our_lock_text and kept. Another program's file fails at
 * once, while one held by a live run of ours is polled every kPoll until LockWait::patience runs
 * out. open_elsewhere reports the same conditions as text without taking anything, and release
 * removes the file.
 */
#include "xlsx/workbook_lock.h"

#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/file.h"
#include "platform/file_names.h"
#include "platform/process.h"
#include "xlsx/package.h"
#include "platform/path_text.h"

namespace xlsx {
namespace {

// Written as the fifth field by our_lock_text and looked for there by parse_holder, which reads
// the process number after it.
constexpr std::string_view kOurs = "gamelog:";  // the last field of our lock files, before the process number
// Pause between tries in take; a patience of one second gives about twenty tries.
constexpr auto kPoll = std::chrono::milliseconds(50);

// A lock file's fields, as the spreadsheet programs write them:
// "name,user,host,dd.mm.yyyy hh:mm,profile;". Ours put "gamelog:PID" last.
struct Holder {
  // The first four comma-separated fields, in the order the lock file writes them.
  std::string name, user, host, since;
  long pid = 0;  // ours only
  bool ours = false;
  bool blank = true;  // nothing written yet

  // Falls back from name to user to "someone"; with only user "ann" and host "pc1" set, this gives
  // "ann on pc1", and no "(user ...)" because user equals who.
  std::string describe() const {
    std::string who = !name.empty() ? name : !user.empty() ? user : "someone";
    if (!user.empty() && user != who) who += " (user " + user + ")";
    if (!host.empty()) who += " on " + host;
    if (!since.empty()) who += " since " + since;
    return who;
  }
};

// Splits on commas up to the first ';' or line break; text after that is ignored for the fields,
// though blank is judged on the whole text.
Holder parse_holder(const std::string& text) {
  Holder h;
  // Starts with one empty field so that text without any comma still fills name.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == ';' || c == '\n' || c == '\r') break;
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  h.blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
  // Only grows the list, so "a,b" gives name "a" and user "b" with the rest empty; fields past the
  // fifth are kept but never read.
  fields.resize(std::max<size_t>(fields.size(), 5));
  h.name = fields[0], h.user = fields[1], h.host = fields[2], h.since = fields[3];
  if (fields[4].rfind(kOurs, 0) == 0) {
    h.ours = true;
    // For "gamelog:123" this gives 123; no digits after the prefix gives 0.
    h.pid = std::strtol(fields[4].c_str() + kOurs.size(), nullptr, 10);
  }
  return h;
}

// Same "dd.mm.yyyy hh:mm" form as the since field of the lock files; the 16 characters fit the
// buffer.
std::string now_text() {
  const std::tm local = platform::local_time(std::time(nullptr));
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

// Commas and semicolons in user and host become '_' so that parse_holder splits this text back
// into the same five fields. The process number appears twice: once in the name, for people to
// read, and once after kOurs, for parsing.
std::string our_lock_text() {
  const long pid = platform::process_id();
  std::string user = platform::user_name(), host = platform::host_name();
  for (auto* s : {&user, &host}) {
    for (char& c : *s) {
      if (c == ',' || c == ';') c = '_';
    }
  }
  return "gamelog (process " + std::to_string(pid) + ")," + user + "," + host + "," + now_text() + "," +
         std::string(kOurs) + std::to_string(pid) + ";";
}

std::string in_use_text(const std::filesystem::path& book, const std::filesystem::path& lock, const Holder& holder) {
  return platform::utf8_of(book) + ": is open in another program: its lock file " + platform::utf8_of(lock) +
         " was made by " + holder.describe() + ". Close it there first; if that program is no longer running, remove the lock file";
}

[[noreturn]] void in_use(const std::filesystem::path& book, const std::filesystem::path& lock, const Holder& holder) {
  throw WorkbookError(in_use_text(book, lock, holder));
}

std::string excel_owner_text(const std::filesystem::path& book, const std::filesystem::path& owner) {
  return platform::utf8_of(book) + ": is open in another program (" + platform::utf8_of(owner) + " exists); close it there first";
}

std::string held_elsewhere_text(const std::filesystem::path& book) {
  return platform::utf8_of(book) + ": is open in another program, which keeps it from being replaced; close it there first";
}

// Excel's owner file is the workbook's file name with "~$" in front, in the same folder.
std::filesystem::path excel_owner_file(const std::filesystem::path& book) {
  return platform::folder_of(book) / platform::path_of("~$" + platform::utf8_of(book.filename()));
}

[[noreturn]] void still_busy(const std::filesystem::path& book, const std::filesystem::path& lock, const Holder& holder) {
  throw WorkbookError(platform::utf8_of(book) + ": is still being written by another run (" + holder.describe() +
                      "); nothing was written. Try again when it has finished; if it has ended, remove " +
                      platform::utf8_of(lock));
}

// A lock file that is there but this user may not open: another user's
// program has the workbook, or another user's run of ours ended without
// removing it; or the file cannot be read at all. Each said as it is.
[[noreturn]] void not_ours_to_open(const std::filesystem::path& book, const std::filesystem::path& lock,
                                   const std::string& host, const std::system_error& e) {
  // Only a run of ours on this host whose process has ended gets the "left by" message; any other
  // readable holder is reported as in use. A file that cannot be read gets the generic message.
  if (const auto text = platform::read_small_file(lock)) {
    const Holder holder = parse_holder(*text);
    if (holder.ours && holder.host == host && !platform::process_alive(holder.pid)) {
      throw WorkbookError(platform::utf8_of(book) + ": its lock file " + platform::utf8_of(lock) + " was left by a run of " +
                          (holder.user.empty() ? std::string("another user") : "user " + holder.user) + " (process " +
                          std::to_string(holder.pid) + ") that has ended, and this user may not remove it (" +
                          e.code().message() + "); remove the lock file, then try again");
    }
    in_use(book, lock, holder);
  }
  throw WorkbookError(platform::utf8_of(book) + ": its lock file " + platform::utf8_of(lock) + " cannot be read (" +
                      e.code().message() + "); another user's program may have the workbook open. Close it there " +
                      "first; if no program has it open, remove the lock file");
}

[[noreturn]] void cannot_lock(const std::filesystem::path& book, const std::filesystem::path& lock,
                              const std::system_error& e) {
  // unwritable_folder gives text when the folder itself is the cause, and "" otherwise.
  const std::string folder = unwritable_folder(lock.parent_path(), e.code());
  if (!folder.empty()) throw WorkbookError(platform::utf8_of(book) + ": cannot be written: " + folder);
  throw WorkbookError(platform::utf8_of(book) + ": its lock file " + platform::utf8_of(lock) + " cannot be made (" + e.code().message() + ")");
}

}  // namespace

void refuse_if_open_in_excel(const std::filesystem::path& book) {
  const auto owner = excel_owner_file(book);
  std::error_code ec;
  // Errors from exists are taken into ec and count as "not there".
  if (std::filesystem::exists(owner, ec)) throw WorkbookError(excel_owner_text(book, owner));
}

// Checks in the same order as take: Excel's owner file, then another program's lock file, then the
// file held open. A blank lock file or one of ours is passed over, because take waits for those.
std::string open_elsewhere(const std::filesystem::path& book) {
  const auto owner = excel_owner_file(book);
  std::error_code ec;
  if (std::filesystem::exists(owner, ec)) return excel_owner_text(book, owner);
  const auto lock = lock_file_of(book);
  if (const auto text = platform::read_small_file(lock)) {
    const Holder holder = parse_holder(*text);
    if (!holder.blank && !holder.ours) return in_use_text(book, lock, holder);
  }
  if (platform::held_elsewhere(book)) return held_elsewhere_text(book);
  return "";
}

std::filesystem::path lock_file_of(const std::filesystem::path& book) {
  const auto dir = platform::folder_of(book);
  constexpr std::string_view kBefore = ".~lock.", kAfter = "#";
  // A name too long for the file system is cut short in it; two such
  // workbooks that share the lock are written one after the other.
  const std::string name = platform::name_with_room(platform::utf8_of(book.filename()), kBefore.size() + kAfter.size());
  return dir / platform::path_of(std::string(kBefore) + name + std::string(kAfter));
}

WorkbookLock& WorkbookLock::operator=(WorkbookLock&& other) noexcept {
  if (this != &other) {
    // This lock's own file is removed first, then other's is taken over.
    release();
    file_ = std::move(other.file_);
    cleanup_ = std::move(other.cleanup_);
    // A moved-from optional stays engaged, so it is reset here; otherwise other's destructor would
    // release the file it no longer owns.
    other.file_.reset();
    other.cleanup_.reset();
  }
  return *this;
}

WorkbookLock WorkbookLock::take(const std::filesystem::path& book, const LockWait& wait) {
  const auto lock = lock_file_of(book);
  std::error_code ec;
  // When the folder is missing, or cannot be checked, an empty lock is returned rather than an
  // error.
  if (!std::filesystem::is_directory(lock.parent_path(), ec)) return {};
  // Checked once, before the loop; an owner file that appears during the wait is not seen here.
  refuse_if_open_in_excel(book);
  // A patience of zero gives exactly one try.
  const auto deadline = std::chrono::steady_clock::now() + wait.patience;
  const std::string host = platform::host_name();
  bool told = false;
  for (;;) {
    std::optional<platform::LockedFile> file;
    try {
      file = platform::LockedFile::try_lock(lock);
    } catch (const std::system_error& e) {
      std::error_code there;
      // Both calls throw, so the lines below run only after try_lock returned.
      if (std::filesystem::exists(lock, there)) not_ours_to_open(book, lock, host, e);
      cannot_lock(book, lock, e);
    }
    // With the lock held, the contents are read through the handle; otherwise they are read
    // directly, and a missing file reads as "", which counts as blank.
    Holder holder = parse_holder(file ? file->contents() : platform::read_small_file(lock).value_or(""));
    if (file) {
      // Free: nobody's but a run of ours on this machine that ended without removing it.
      if (holder.blank || (holder.ours && holder.host == host)) {
        // The cleanup is created before the rewrite and moves into the lock along with the file.
        platform::RemovedOnSignal cleanup(lock);
        try {
          file->rewrite(our_lock_text());
        } catch (const std::system_error& e) {
          // A failed write leaves no half-written lock file behind.
          file->remove_and_unlock();
          cannot_lock(book, lock, e);
        }
        // Built before the held_elsewhere check, so that a throw destroys it and its destructor
        // removes the lock file again.
        WorkbookLock taken(std::move(*file), std::move(cleanup));
        // Only with the lock held is no run of ours reading the workbook:
        // what holds it now is another program (it goes with the lock).
        if (platform::held_elsewhere(book)) throw WorkbookError(held_elsewhere_text(book));
        return taken;
      }
      file.reset();  // another program's lock file stays as it is
    }
    // Another program's lock fails at once, without waiting; only a blank file or one held by a
    // live run of ours is waited for.
    if (!holder.blank && !holder.ours) in_use(book, lock, holder);
    // Checked before the message, so with a patience of zero the first busy try throws without
    // calling waiting.
    if (std::chrono::steady_clock::now() >= deadline) still_busy(book, lock, holder);
    if (!told && wait.waiting) {
      wait.waiting("waiting for " + (holder.blank ? std::string("another run") : holder.describe()) +
                   " to finish with " + platform::utf8_of(book));
      told = true;
    }
    if (wait.cancelled && wait.cancelled()) {
      throw WaitCancelled(platform::utf8_of(book) + ": the wait for another run was cancelled; nothing was written");
    }
    // Blocks this thread; cancelled is only asked between sleeps.
    std::this_thread::sleep_for(kPoll);
  }
}

void WorkbookLock::release() {
  // Safe to repeat: after the first call, or after a move, file_ is empty and nothing is removed.
  if (file_) file_->remove_and_unlock();
  file_.reset();
  cleanup_.reset();
}

}  // namespace xlsx
