#pragma once
// A small file that this process holds locked against every other process
// that locks it the same way. The operating system drops the lock when the
// process ends, however it ends, so a lock found free is nobody's, whatever
// the file says.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/handle.h"

namespace platform {

class LockedFile {
 public:
  // Opens path for reading and writing, creating it (empty) when it is
  // missing, and locks it without waiting. Nothing when another process holds
  // it. Throws std::system_error when it cannot be opened or made.
  static std::optional<LockedFile> try_lock(const std::filesystem::path& path);

  LockedFile(LockedFile&& other) noexcept
      : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, kNoHandle)) {}
  LockedFile& operator=(LockedFile&& other) noexcept {
    if (this != &other) {
      close();
      path_ = std::move(other.path_);
      handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  // Unlocks it and leaves the file as it is.
  ~LockedFile() { close(); }

  const std::filesystem::path& path() const { return path_; }
  // Its first bytes, at most limit of them.
  std::string contents(size_t limit = 4096) const;
  // Its whole contents become text (not flushed: after a crash the lock is
  // nobody's, whatever it holds). Throws std::system_error.
  void rewrite(const std::string& text);
  // Removes the file while it is still locked, so that a process waiting for
  // it finds it gone, then unlocks it.
  void remove_and_unlock();

 private:
  LockedFile(std::filesystem::path path, Handle handle) : path_(std::move(path)), handle_(handle) {}
  void close();

  std::filesystem::path path_;
  Handle handle_ = kNoHandle;
};

// The first bytes of a file, at most limit of them; nothing when it cannot be read.
std::optional<std::string> read_small_file(const std::filesystem::path& path, size_t limit = 4096);

}  // namespace platform
