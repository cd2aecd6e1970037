#include "platform/file.h"
#include "platform/windows_error.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The system's words alone ("Permission denied"): the callers name the file.
[[noreturn]] void fail() { throw last_error(); }

// Every file is shared for reading, writing and deletion, as the POSIX half's
// are. (A file still open anywhere cannot be replaced all the same: the
// package closes the workbook before its saved copy takes its place.)
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kLargestIo = 1u << 30;  // bytes in one ReadFile or WriteFile

std::optional<FileStamp> stamp_from(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO times{};
  if (!::GetFileInformationByHandle(h, &info) ||
      !::GetFileInformationByHandleEx(h, FileBasicInfo, &times, sizeof times)) {
    return std::nullopt;
  }
  const auto wide = [](DWORD high, DWORD low) { return static_cast<uint64_t>(high) << 32 | low; };
  // FILETIME counts 100 ns steps. The change time moves with every change,
  // also when a program sets the last write time back.
  const auto written = static_cast<int64_t>(wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
  return FileStamp{info.dwVolumeSerialNumber, wide(info.nFileIndexHigh, info.nFileIndexLow),
                   wide(info.nFileSizeHigh, info.nFileSizeLow), written * 100,
                   static_cast<int64_t>(times.ChangeTime.QuadPart) * 100};
}

Handle open(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  const HANDLE h = ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail();
  return reinterpret_cast<Handle>(h);
}

}  // namespace

std::optional<FileStamp> stamp_of(const std::filesystem::path& path) {
  // A folder opens only with backup semantics; its stamp is asked for too.
  const HANDLE h = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = errno_of(::GetLastError());
    return std::nullopt;
  }
  auto stamp = stamp_from(h);
  if (!stamp) errno = errno_of(::GetLastError());
  ::CloseHandle(h);
  return stamp;
}

unsigned other_links(const std::filesystem::path& path) {
  const HANDLE h = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(h, &info) && info.nNumberOfLinks > 0;
  ::CloseHandle(h);
  return known ? static_cast<unsigned>(info.nNumberOfLinks - 1) : 0;
}

File File::open_read(const std::filesystem::path& path) { return File(open(path, GENERIC_READ, OPEN_EXISTING)); }

File File::create_new(const std::filesystem::path& path) {
  return File(open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
}

File::~File() {
  if (handle_ != kNoHandle) ::CloseHandle(handle_of(handle_));
}

FileStamp File::stamp() const {
  auto stamp = stamp_from(handle_of(handle_));
  if (!stamp) fail();
  return *stamp;
}

size_t File::read_at(uint64_t offset, void* out, size_t length) const {
  size_t got = 0;
  while (got < length) {
    OVERLAPPED at{};
    const uint64_t from = offset + got;
    at.Offset = static_cast<DWORD>(from);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(length - got, kLargestIo));
    if (!::ReadFile(handle_of(handle_), static_cast<char*>(out) + got, want, &n, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      fail();
    }
    if (n == 0) break;
    got += n;
  }
  return got;
}

void File::write_all(const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    DWORD n = 0;
    if (!::WriteFile(handle_of(handle_), at, static_cast<DWORD>(std::min<size_t>(size, kLargestIo)), &n, nullptr)) fail();
    at += n;
    size -= n;
  }
}

void File::append_copy(const File& source, uint64_t offset, uint64_t length) {
  append_read_copy(source, offset, length);
}

// Windows writes back by itself; there is no hint to give.
void File::start_writeback() {}

void File::sync() {
  if (!::FlushFileBuffers(handle_of(handle_))) fail();
}

void File::close() {
  const Handle h = std::exchange(handle_, kNoHandle);
  if (h != kNoHandle && !::CloseHandle(handle_of(h))) fail();
}

// A new file takes its folder's permissions on Windows, as files saved there
// by other programs do; there is nothing to copy.
void File::take_ownership_of(const File&) {}

void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (overwrite ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!::MoveFileExW(from.c_str(), to.c_str(), flags)) fail();
}

bool held_elsewhere(const std::filesystem::path& path) {
  // Replacing the file needs it opened for deletion, which a program that
  // shares it only for reading (or not at all) refuses.
  const HANDLE h = ::CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(h);
  return false;
}

bool may_write(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  // The permissions: a file another program holds is writable, only busy.
  const HANDLE h = ::CreateFileW(path.c_str(), FILE_WRITE_DATA, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ::GetLastError() != ERROR_ACCESS_DENIED;
  ::CloseHandle(h);
  return true;
}

bool stderr_is_terminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

int terminal_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace platform
