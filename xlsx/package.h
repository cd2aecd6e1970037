#pragma once
// The zip package of an .xlsx file: read through libzip, written by our own
// zip writer. Parts we do not change are copied as they are, compressed bytes
// and all. Saving writes a temporary file beside the target and renames it
// over the target, so a failed save leaves the original untouched.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <map>
#include <unordered_map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file.h"
#include "xlsx/deflate.h"
#include "xlsx/workbook_error.h"

struct zip;

namespace xlsx {

// The form under which part names are equal: without regard to ASCII case.
std::string part_name_key(const std::string& part);

// "the folder DIR must be writable (reason)" when making a file in dir failed
// for want of permission (or on a read-only file system), the workbook itself
// perhaps writable; "" for any other failure.
std::string unwritable_folder(const std::filesystem::path& dir, std::error_code failure);

class Package {
 public:
  // Which file, and as it was when last looked at: another program's save
  // changes one of these.
  using FileStamp = platform::FileStamp;

  // Opens an existing package, refusing what is not an .xlsx zip with a clear reason.
  static Package open(const std::filesystem::path& path);
  // Why open() refuses the file without reading it as a zip (not there, not
  // a file, legacy or password-protected, not a zip); "" when it may open.
  static std::string refusal(const std::filesystem::path& path);
  // A new package that will be created at path when saved; made when it is
  // saved, so a file at path then is one another program has just created.
  // Or, replacing a file stamped earlier, one that takes that file's place
  // when saved, as long as the file is still as stamped (or gone).
  static Package create(const std::filesystem::path& path, std::optional<FileStamp> replacing = std::nullopt);

  Package(Package&&) noexcept;
  Package& operator=(Package&&) noexcept;
  ~Package();

  const std::filesystem::path& path() const { return path_; }

  // Parts are found by name without regard to case.
  bool has(const std::string& part) const;
  std::vector<std::string> parts() const;
  // The part's bytes (as last put, for a part put since opening); throws WorkbookError when missing or larger than the limit.
  std::string read(const std::string& part) const;

  // The first bytes of a part of the opened package, at most limit of them,
  // unchecked (its checksum covers the whole); "" when it cannot be read.
  std::string read_start(const std::string& part, size_t limit) const;

  // Stores the part compressed at level 1 (readable again with read()).
  void put(const std::string& part, std::string data);
  // Stores a part compressed already, written as it is, with the comment of
  // its zip entry. (Not readable again with read().) A part there in whatever
  // case keeps its name and place.
  void put_compressed(const std::string& part, std::shared_ptr<const CompressedPart> data,
                      std::string comment = "");
  // The comment of a part's zip entry in the opened package, and the
  // checksum stored for it; nothing when it has none.
  std::optional<std::pair<std::string, uint32_t>> comment(const std::string& part) const;
  void remove(const std::string& part);

  // Writes the package into a temporary file beside it, which then takes its
  // place; afterwards the object is closed. The parts not put are copied byte
  // for byte. On failure the file on disk is as it was.
  void save();

  static constexpr uint64_t kMaxPartBytes = 32ull << 20;  // the workbook-level parts we read are far smaller

 private:
  struct Entry {
    std::string name;                             // as the package spells it
    std::optional<uint64_t> original;             // its index in the opened package
    std::shared_ptr<const CompressedPart> data;   // its new contents, when put
    std::string comment;                          // of its new zip entry
    bool removed = false;
  };

  Package(std::filesystem::path path, zip* archive) : path_(std::move(path)), zip_(archive) {}
  [[noreturn]] void fail(const std::string& what) const;
  void index_entries();
  const Entry* entry(const std::string& part) const;
  void write_to(platform::File& out);
  void refuse_if_changed_meanwhile() const;

  std::filesystem::path path_;
  zip* zip_ = nullptr;  // the opened package, read only; none for a new one
  // The file at path as it was when taken (an opened package's, or the one a
  // new package replaces), which a save overwrites only unchanged; none for a new file.
  std::optional<FileStamp> taken_;
  std::unordered_map<std::string, Entry> entries_;  // by part_name_key
  std::vector<std::string> order_;                  // keys, in the package's order; new parts last
  std::map<std::string, std::string> staged_;       // parts put since opening, readable again
  std::unique_ptr<Deflater> deflater_;
};

}  // namespace xlsx
