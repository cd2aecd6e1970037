/*
 * Keeps the lock file on POSIX with flock on a descriptor. try_lock opens or creates the file,
 * locks it without waiting and keeps the lock only while the path still names the locked inode.
 * remove_and_unlock unlinks before closing, so a process that locks the old inode fails that check
 * and retries on a new file. Reads and writes use pread and pwrite at explicit offsets, never the
 * descriptor's position.
 */
#include "platform/locked_file.h"
#include "platform/path_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {
namespace {

std::system_error os_error(const std::string& what) { return {errno, std::generic_category(), what}; }

std::string read_from(int fd, size_t limit) {
  std::string out(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::pread(fd, out.data() + got, limit - got, static_cast<off_t>(got));
    // An interrupted read is retried; end of file (0) or any other error stops reading, and the
    // bytes already read are kept.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

// Whether the name still leads to the file open as fd.
bool names_file(const std::filesystem::path& path, int fd) {
  struct stat held {}, named {};
  // Device and inode together identify the file; a name that no longer exists also gives false.
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

std::optional<LockedFile> LockedFile::try_lock(const std::filesystem::path& path) {
  // The holder removes the file before it unlocks it: a lock got on a file
  // that is no longer the one at path is tried again on the new one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // O_NOFOLLOW refuses a symbolic link as the last part of the path; a new file gets mode 0644
    // less the umask.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) throw os_error(platform::utf8_of(path));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      // EINTR is treated as busy and also gives nothing instead of retrying.
      if (err == EWOULDBLOCK || err == EINTR) return std::nullopt;
      errno = err;
      throw os_error(platform::utf8_of(path));
    }
    struct stat held {};
    if (::fstat(fd, &held) == 0 && !S_ISREG(held.st_mode)) {
      ::close(fd);
      throw std::system_error(std::make_error_code(std::errc::invalid_argument), platform::utf8_of(path) + " is not a regular file");
    }
    // If the holder unlinks and unlocks between our open and flock, we hold the removed inode; the
    // check fails and the next pass creates a fresh file. After 1000 such passes the result is
    // nothing.
    if (names_file(path, fd)) return LockedFile(path, fd);
    ::close(fd);
  }
  return std::nullopt;
}

void LockedFile::close() {
  if (handle_ >= 0) ::close(std::exchange(handle_, kNoHandle));
}

std::string LockedFile::contents(size_t limit) const { return handle_ < 0 ? std::string() : read_from(handle_, limit); }

void LockedFile::rewrite(const std::string& text) {
  // Truncating first means shorter text leaves no tail of the old contents.
  if (::ftruncate(handle_, 0) != 0) throw os_error(platform::utf8_of(path_));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pwrite(handle_, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw os_error(platform::utf8_of(path_));
    done += static_cast<size_t>(n);
  }
}

void LockedFile::remove_and_unlock() {
  if (handle_ < 0) return;
  // Unlinks only a name still leading to this inode, so a file another process has already
  // recreated is left alone.
  if (names_file(path_, handle_)) ::unlink(path_.c_str());
  close();
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> out;
  // O_NONBLOCK keeps opening a FIFO from hanging; only regular files are read.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out = read_from(fd, limit);
  ::close(fd);
  return out;
}

}  // namespace platform
