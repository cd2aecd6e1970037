#pragma once
// The lock a run holds on its workbook from before it is read until it is
// saved: the lock file the spreadsheet programs keep beside a workbook they
// have open (".~lock.NAME#", with who holds it), made and held by us as they
// make it, so that neither they nor a second run of ours write the workbook
// meanwhile, and we never write one that they have open.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/locked_file.h"
#include "platform/signal_cleanup.h"
#include "xlsx/workbook_error.h"

namespace xlsx {

struct LockWait {
  // How long to wait for another run of ours that holds the lock.
  std::chrono::milliseconds patience{0};
  // Told once, when the wait begins, whom it waits for.
  std::function<void(const std::string& message)> waiting;
  // Asked between tries while waiting (a window keeps answering its user
  // here): true ends the wait at once with WaitCancelled.
  std::function<bool()> cancelled;
};

// The user ended a wait for another run: nothing was read or written.
class WaitCancelled : public WorkbookError {
 public:
  using WorkbookError::WorkbookError;
};

class WorkbookLock {
 public:
  WorkbookLock() = default;  // holds nothing
  // Takes the lock of the workbook at book, which need not exist yet (nothing
  // is held when its folder does not exist: nothing can be saved there).
  // Throws WorkbookError when a spreadsheet program has the workbook open, or
  // another run still holds it after the wait, naming the lock file and its holder.
  static WorkbookLock take(const std::filesystem::path& book, const LockWait& wait = {});

  WorkbookLock(WorkbookLock&&) noexcept = default;
  WorkbookLock& operator=(WorkbookLock&& other) noexcept;
  WorkbookLock(const WorkbookLock&) = delete;
  WorkbookLock& operator=(const WorkbookLock&) = delete;
  ~WorkbookLock() { release(); }

  bool held() const { return file_.has_value(); }
  // Removes the lock file; afterwards nothing is held.
  void release();

 private:
  WorkbookLock(platform::LockedFile file, platform::RemovedOnSignal cleanup)
      : file_(std::move(file)), cleanup_(std::move(cleanup)) {}

  std::optional<platform::LockedFile> file_;
  std::optional<platform::RemovedOnSignal> cleanup_;
};

// Throws WorkbookError when Excel has the workbook at book open: the owner
// file "~$NAME" it keeps beside it is there.
void refuse_if_open_in_excel(const std::filesystem::path& book);

// Why another program keeps the workbook at book from being written now (its
// lock file, Excel's owner file, or on Windows the file held open), without
// taking its lock; "" when nothing does. A run of ours that holds it is
// waited for, and so is not named here.
std::string open_elsewhere(const std::filesystem::path& book);

// The lock file of the workbook at book: ".~lock.NAME#" beside it (NAME cut
// short where the whole would be too long a file name).
std::filesystem::path lock_file_of(const std::filesystem::path& book);

}  // namespace xlsx
