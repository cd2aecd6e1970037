#pragma once
// What a program leaves behind when a signal ends it: the files it is in the
// middle of (a temporary save, a lock) are removed by the handler installed
// here, and a file-size limit makes writes fail rather than end the program.
#include <filesystem>

namespace platform {

// SIGINT, SIGTERM and SIGHUP (on Windows, Ctrl+C, Ctrl+Break and closing
// the console) remove the files registered below and end the
// program as the signal would; SIGXFSZ is ignored, so that a write past the
// file-size limit fails (EFBIG) and is reported like a full disk.
void install_signal_cleanup();

// Registers a file for removal by the handler for as long as it lives. Only
// a few can be registered at once; past that the file is not registered.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::filesystem::path& file);
  RemovedOnSignal(RemovedOnSignal&& other) noexcept;
  RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
  ~RemovedOnSignal();

 private:
  int slot_ = -1;
};

}  // namespace platform
