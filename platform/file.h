#pragma once
// Files by handle: reading at offsets, writing, copying between files,
// flushing to the disk, and putting one file in the place of another. A
// failure the system reports is thrown as std::system_error, whose what() is
// the system's words alone (the callers name the file); a source that ends
// before what it should hold, as std::runtime_error.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/handle.h"

namespace platform {

// Which file a name led to, and which version of it: a save refuses to
// overwrite a file whose stamp changed since it was read.
struct FileStamp {
  uint64_t device = 0, file = 0;  // the file itself (device and inode)
  uint64_t size = 0;
  int64_t modified_ns = 0;        // its last modification, as programs may set it back
  int64_t changed_ns = 0;         // its last change of any kind, which no program sets
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path; nothing when there is none to be had, errno
// then saying why.
std::optional<FileStamp> stamp_of(const std::filesystem::path& path);

// How many other names (hard links) the file at path has: 0 for most files,
// and when it cannot be told.
unsigned other_links(const std::filesystem::path& path);

class File {
 public:
  // An existing file, for reading.
  static File open_read(const std::filesystem::path& path);
  // A new file, for writing; fails (EEXIST) when the name is taken.
  static File create_new(const std::filesystem::path& path);

  File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}
  File& operator=(File&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  FileStamp stamp() const;
  uint64_t size() const { return stamp().size; }
  // Up to length bytes from offset into out; fewer only at the end of the file.
  size_t read_at(uint64_t offset, void* out, size_t length) const;
  void write_all(const void* data, size_t size);
  // length bytes of source from offset, appended (in the kernel where it can).
  void append_copy(const File& source, uint64_t offset, uint64_t length);
  // Starts sending what is written towards the disk; only a hint.
  void start_writeback();
  // Waits until what is written is on the disk.
  void sync();
  // Closes it, reporting a failure the system reports then.
  void close();
  // Takes the owner (where this process may give a file away), group,
  // permissions and, on Linux, extended attributes (ACLs among them) of the
  // other file; best effort. On Windows a new file takes its folder's.
  void take_ownership_of(const File& other);

 private:
  // append_copy through this process's memory, a piece at a time.
  void append_read_copy(const File& source, uint64_t offset, uint64_t length);

  explicit File(Handle handle) : handle_(handle) {}
  Handle handle_ = kNoHandle;
};

// Puts the file from in the place of to; with overwrite false, fails (EEXIST)
// rather than replace a file that is there.
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);

// Puts a file holding bytes at path, in the place of the one there (or
// where none was), through a temporary file beside it: whatever fails (a
// full disk, a file-size limit), the file at path is as it was. Throws
// std::system_error.
void write_whole_file(const std::filesystem::path& path, std::string_view bytes);

// Whether another program holds the file at path open so that it cannot be
// replaced: Windows' sharing modes; on POSIX nothing holds a file that way.
bool held_elsewhere(const std::filesystem::path& path);

// Whether this process may write the file at path.
bool may_write(const std::filesystem::path& path);

// Whether standard error is a terminal that draws the progress line (its
// carriage return and erase-line code); progress lines are drawn there only.
// Not one whose TERM is unset or "dumb".
bool stderr_is_terminal();

// How many columns the terminal of standard error has now (it may have been
// resized since the last look); 0 when that cannot be told.
int terminal_columns();

}  // namespace platform
