#include "platform/file.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The system's words alone ("File too large"): the callers name the file.
[[noreturn]] void fail() { throw std::system_error(errno, std::generic_category()); }

FileStamp stamp_from(const struct stat& st) {
  const auto ns = [](const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
          ns(st.st_mtim), ns(st.st_ctim)};
}

constexpr uint64_t kCopyStep = 4u << 20;  // bytes copied between two starts of writeback

}  // namespace

std::optional<FileStamp> stamp_of(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stamp_from(st);
}

unsigned other_links(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_nlink < 1) return 0;
  return static_cast<unsigned>(st.st_nlink - 1);
}

File File::open_read(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fail();
  return File(fd);
}

File File::create_new(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) fail();
  return File(fd);
}

File::~File() {
  if (handle_ >= 0) ::close(handle_);
}

FileStamp File::stamp() const {
  struct stat st {};
  if (::fstat(handle_, &st) != 0) fail();
  return stamp_from(st);
}

size_t File::read_at(uint64_t offset, void* out, size_t length) const {
  size_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(handle_, static_cast<char*>(out) + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail();
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

void File::write_all(const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(handle_, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail();
    at += n;
    size -= static_cast<size_t>(n);
  }
}

void File::append_copy(const File& source, uint64_t offset, uint64_t length) {
  loff_t at = static_cast<loff_t>(offset);
  uint64_t left = length;
  while (left > 0) {  // in the kernel where it can: no copy through this process
    const ssize_t n = ::copy_file_range(source.handle_, &at, handle_, nullptr, std::min(left, kCopyStep), 0);
    if (n > 0) {
      left -= static_cast<uint64_t>(n);
      start_writeback();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) throw std::runtime_error("the file ends early");
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) fail();
    append_read_copy(source, static_cast<uint64_t>(at), left);  // no copy in the kernel here
    return;
  }
}

void File::start_writeback() { ::sync_file_range(handle_, 0, 0, SYNC_FILE_RANGE_WRITE); }

void File::sync() {
  if (::fsync(handle_) != 0) fail();
}

void File::close() {
  const int fd = std::exchange(handle_, kNoHandle);
  if (fd >= 0 && ::close(fd) != 0) fail();  // closed even so
}

namespace {

// Every extended attribute of one open file set on another (the access ACL
// is one: "system.posix_acl_access"); those the file system or this user
// cannot set are passed over.
void copy_extended_attributes(int from, int to) {
  const ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size <= 0) return;
  std::string names(static_cast<size_t>(size), '\0');
  const ssize_t got = ::flistxattr(from, names.data(), names.size());
  if (got <= 0) return;
  names.resize(static_cast<size_t>(got));
  std::string value;
  for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
    if (length < 0) continue;
    value.resize(static_cast<size_t>(length));
    const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
    if (read < 0) continue;
    [[maybe_unused]] const int ignored = ::fsetxattr(to, name, value.data(), static_cast<size_t>(read), 0);
  }
}

}  // namespace

void File::take_ownership_of(const File& other) {
  struct stat st {};
  if (::fstat(other.handle_, &st) != 0) return;
  if (::fchown(handle_, st.st_uid, st.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(handle_, static_cast<uid_t>(-1), st.st_gid);
  }
  ::fchmod(handle_, st.st_mode & 07777);
  copy_extended_attributes(other.handle_, handle_);
}

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) {
  if (overwrite) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail();
    return;
  }
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) fail();
  // A file system without the flag: look, then rename (a narrow window).
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    fail();
  }
  if (::rename(from.c_str(), to.c_str()) != 0) fail();
}

bool held_elsewhere(const std::filesystem::path&) { return false; }

bool may_write(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

bool stderr_is_terminal() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDERR_FILENO) == 1 && term && *term && std::string_view(term) != "dumb";
}

int terminal_columns() {
  struct winsize size {};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace platform
