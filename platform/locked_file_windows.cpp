#include "platform/locked_file.h"
#include "platform/path_text.h"
#include "platform/windows_error.h"

#include <utility>

namespace platform {
namespace {

// The lock covers one byte far past anything the file holds: Windows locks
// are mandatory, and a lock on the text would keep the other runs from
// reading whose lock it is.
OVERLAPPED lock_range() {
  OVERLAPPED at{};
  at.Offset = 0;
  at.OffsetHigh = 0x7FFFFFFF;
  return at;
}

std::string read_from(HANDLE h, size_t limit) {
  std::string out(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(got);
    DWORD n = 0;
    if (!::ReadFile(h, out.data() + got, static_cast<DWORD>(limit - got), &n, &at) || n == 0) break;
    got += n;
  }
  out.resize(got);
  return out;
}

bool same_file(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return ::GetFileInformationByHandle(a, &x) && ::GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Whether the name still leads to the file open as h.
bool names_file(const std::filesystem::path& path, HANDLE h) {
  const HANDLE named = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  const bool same = same_file(h, named);
  ::CloseHandle(named);
  return same;
}

}  // namespace

std::optional<LockedFile> LockedFile::try_lock(const std::filesystem::path& path) {
  // The holder removes the file before it unlocks it; until its handle is
  // closed Windows refuses to open the name (access denied), so that is
  // tried again for a while, as is a lock got on a file no longer at path.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_ACCESS_DENIED && attempt < 200 && !std::filesystem::is_directory(path)) {
        ::Sleep(5);
        continue;
      }
      throw last_error(utf8_of(path));
    }
    OVERLAPPED at = lock_range();
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      const DWORD err = ::GetLastError();
      ::CloseHandle(h);
      if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING) return std::nullopt;
      ::SetLastError(err);
      throw last_error(utf8_of(path));
    }
    if (names_file(path, h)) return LockedFile(path, reinterpret_cast<Handle>(h));
    ::CloseHandle(h);
  }
  return std::nullopt;
}

void LockedFile::close() {
  if (handle_ != kNoHandle) ::CloseHandle(handle_of(std::exchange(handle_, kNoHandle)));  // the lock goes with it
}

std::string LockedFile::contents(size_t limit) const {
  return handle_ == kNoHandle ? std::string() : read_from(handle_of(handle_), limit);
}

void LockedFile::rewrite(const std::string& text) {
  const HANDLE h = handle_of(handle_);
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(h, start, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) throw last_error(utf8_of(path_));
  DWORD n = 0;
  if (!::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr) || n != text.size()) {
    throw last_error(utf8_of(path_));
  }
}

void LockedFile::remove_and_unlock() {
  if (handle_ == kNoHandle) return;
  if (names_file(path_, handle_of(handle_))) ::DeleteFileW(path_.c_str());
  close();
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, size_t limit) {
  const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> out;
  if (::GetFileType(h) == FILE_TYPE_DISK) out = read_from(h, limit);
  ::CloseHandle(h);
  return out;
}

}  // namespace platform
