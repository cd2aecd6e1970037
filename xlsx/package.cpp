/*
 * Opens an .xlsx zip through libzip and keeps the changes made to its parts. open refuses from the
 * first bytes what is not a zip, stamps the file, then index_entries maps each part, keyed by
 * lowercased name, with order_ keeping the package's order. read returns staged text first;
 * otherwise it inflates the original entry and checks its size and CRC. put and put_compressed
 * replace an entry's data, and remove hides the entry. Errors become WorkbookError naming the
 * file; running out of memory becomes std::bad_alloc.
 */
#include "xlsx/package.h"

#include <new>

#include "xlsx/detail/package_messages.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/zip_writer.h"

#include "platform/file.h"
#include "platform/file_names.h"
#include "platform/path_text.h"
#include "text/ascii_case.h"

#include <libdeflate.h>
#include <zip.h>
#include <zlib.h>

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace xlsx {
namespace {

// libzip's failures that are no fault of the file: memory ran out (in
// libzip or in zlib under it), or the system would not let it be read.
// Thrown as what they are, so that a healthy workbook is never called damaged.
bool read_failure(int code) {
  return code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_TELL;
}

void throw_if_not_the_files_fault(const std::string& name, zip_error_t* e) {
  const int code = zip_error_code_zip(e);
  // Running out of memory, in libzip or in zlib beneath it, is thrown as bad_alloc rather than as
  // damage.
  if (code == ZIP_ER_MEMORY || (code == ZIP_ER_ZLIB && zip_error_code_system(e) == Z_MEM_ERROR)) throw std::bad_alloc();
  if (read_failure(code)) {
    const int system = zip_error_code_system(e);
    // Gives the system's message when there is one, else libzip's own text.
    throw WorkbookError(name + ": cannot be read (" + (system ? std::strerror(system) : zip_error_strerror(e)) + ")");
  }
}

// Opens path with libzip, or throws naming the file, what failed and libzip's reason.
zip* open_zip(const std::string& name, int flags, const char* failure) {
  int err = 0;
  zip* z = zip_open(name.c_str(), flags, &err);
  if (z) return z;
  if (err == ZIP_ER_MEMORY) throw std::bad_alloc();
  // zip_open gives the code alone; the system's reason is still in errno.
  if (read_failure(err)) throw WorkbookError(name + ": cannot be read (" + std::strerror(errno) + ")");
  zip_error_t e;
  // zip_open gives only a code, so an error object is built to get libzip's text for it and
  // finished at once.
  zip_error_init_with_code(&e, err);
  const std::string reason = zip_error_strerror(&e);
  zip_error_fini(&e);
  throw WorkbookError(name + ": " + failure + " (" + reason + ")");
}

// The first directory sector of an OLE compound file, where the names of
// its streams stand (UTF-16): read from the header, the rest of the file left alone.
std::string ole_directory(std::ifstream& in) {
  std::array<unsigned char, 512> header{};
  // A previous short read leaves failbit set, which would make the seek fail.
  in.clear();
  in.seekg(0);
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  // Fewer than 0x34 bytes means the fields up to offset 0x33 are not all there.
  if (in.gcount() < 0x34) return {};
  const unsigned shift = header[0x1E] | header[0x1F] << 8;
  const uint32_t first = header[0x30] | header[0x31] << 8 | header[0x32] << 16 | uint32_t(header[0x33]) << 24;
  // Keeps the sector size between 128 and 65536 bytes.
  if (shift < 7 || shift > 16) return {};
  std::string directory(size_t{1} << shift, '\0');
  in.clear();
  // Sector n begins at (n + 1) << shift: with shift 9 and first 1, at byte 1024.
  in.seekg(static_cast<std::streamoff>((uint64_t{first} + 1) << shift));
  in.read(directory.data(), static_cast<std::streamsize>(directory.size()));
  // A short read leaves only the bytes actually read.
  directory.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return directory;
}

// What the first bytes of a file say it is.
std::string sniff(std::ifstream& in) {
  std::array<char, 8> head{};
  in.read(head.data(), head.size());
  // All eight bytes must have been read before they are compared.
  if (in.gcount() >= 8 && std::memcmp(head.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
    // A legacy .xls, or an encrypted .xlsx, whose directory names its EncryptionInfo stream.
    const char encrypted[] = "E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0";
    // sizeof - 1 drops the literal's final null while the embedded nulls stay in the searched
    // bytes.
    if (ole_directory(in).find(std::string(encrypted, sizeof encrypted - 1)) != std::string::npos) return "encrypted";
    return "ole";
  }
  // Only the first two bytes are compared, once at least four were read.
  if (in.gcount() >= 4 && std::memcmp(head.data(), "PK", 2) == 0) return "zip";
  return "other";
}

}  // namespace

std::string part_name_key(const std::string& part) { return text::ascii_lower(part); }

std::string unwritable_folder(const std::filesystem::path& dir, std::error_code failure) {
  // Only failures for want of permission, or on a read-only file system, get a message.
  if (failure != std::errc::permission_denied && failure != std::errc::operation_not_permitted &&
      failure != std::errc::read_only_file_system) {
    return "";
  }
  return "the folder " + platform::utf8_of(dir) + " must be writable (" + failure.message() + ")";
}

Package::Package(Package&& o) noexcept
    : path_(std::move(o.path_)),
      zip_(std::exchange(o.zip_, nullptr)),
      taken_(o.taken_),
      entries_(std::move(o.entries_)),
      order_(std::move(o.order_)),
      staged_(std::move(o.staged_)),
      deflater_(std::move(o.deflater_)) {}

Package& Package::operator=(Package&& o) noexcept {
  if (this != &o) {
    // This object's own archive is discarded before the other's is taken.
    if (zip_) zip_discard(zip_);
    path_ = std::move(o.path_);
    zip_ = std::exchange(o.zip_, nullptr);
    taken_ = o.taken_;
    entries_ = std::move(o.entries_);
    order_ = std::move(o.order_);
    staged_ = std::move(o.staged_);
    deflater_ = std::move(o.deflater_);
  }
  return *this;
}

Package::~Package() {
  if (zip_) zip_discard(zip_);
}

void Package::fail(const std::string& what) const { throw WorkbookError(platform::utf8_of(path_) + ": " + what); }

std::string Package::refusal(const std::filesystem::path& path) {
  // The checks run in this order, so a missing path is reported before anything is read from it.
  const std::string name = platform::utf8_of(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return name + ": no such file";
  if (std::filesystem::is_directory(path, ec)) return name + ": is a folder, not a workbook";
  if (!std::filesystem::is_regular_file(path, ec)) return name + ": is not a regular file";
  std::ifstream probe(path, std::ios::binary);
  // errno still holds the reason the open failed.
  if (!probe) return name + ": cannot be read (" + std::strerror(errno) + ")";
  const std::string kind = sniff(probe);
  if (kind == "encrypted") return name + ": is password-protected; remove the password in your spreadsheet program first";
  if (kind == "ole") {
    return name +
           ": is a legacy .xls workbook; only .xlsx workbooks can be written. Open it in your spreadsheet program and "
           "save it as .xlsx first";
  }
  if (kind != "zip") return name + ": is not an .xlsx workbook (not a zip package)";
  return "";
}

Package Package::open(const std::filesystem::path& path) {
  const std::string name = platform::utf8_of(path);
  if (const std::string why = refusal(path); !why.empty()) throw WorkbookError(why);
  const auto taken = platform::stamp_of(path);  // taken before reading: a change while it is read shows too
  if (!taken) throw WorkbookError(name + ": cannot be read (" + std::strerror(errno) + ")");
  // open_zip throws when libzip cannot open the file.
  Package pkg(path, open_zip(name, ZIP_RDONLY, "is damaged"));
  pkg.taken_ = taken;
  pkg.index_entries();
  // A zip with "mimetype" but no "[Content_Types].xml" is reported as an OpenDocument file rather
  // than as damage.
  if (!pkg.has("[Content_Types].xml") && pkg.has("mimetype")) {
    throw WorkbookError(name + ": is an OpenDocument spreadsheet, not an .xlsx workbook; save it as .xlsx in your "
                               "spreadsheet program first");
  }
  return pkg;
}

Package Package::create(const std::filesystem::path& path, std::optional<FileStamp> replacing) {
  const auto dir = platform::folder_of(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    throw WorkbookError(platform::utf8_of(path) + ": the folder " + platform::utf8_of(dir) + " does not exist");
  }
  // With replacing, an existing file is allowed; without it, one already there is refused.
  if (!replacing && std::filesystem::exists(path, ec)) throw WorkbookError(platform::utf8_of(path) + ": " + kCreatedMeanwhile);
  Package pkg(path, nullptr);
  pkg.taken_ = replacing;
  return pkg;
}

// Part names are compared without regard to case, as the packaging rules say.
bool Package::has(const std::string& part) const { return entry(part) != nullptr; }

const Package::Entry* Package::entry(const std::string& part) const {
  const auto it = entries_.find(part_name_key(part));
  // A removed entry is not found, though it stays in entries_.
  return it == entries_.end() || it->second.removed ? nullptr : &it->second;
}

void Package::index_entries() {
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
    if (!name) fail(std::string("an entry of its zip directory has no name it can be read by (") + zip_strerror(zip_) + ")");
    // Each entry starts with its index in the zip and no new data.
    const auto [it, added] = entries_.try_emplace(part_name_key(name), Entry{name, static_cast<uint64_t>(i), nullptr, {}, false});
    // Readers differ in which of two such entries they take: the package is ambiguous.
    if (!added) fail("holds two parts named " + it->second.name + " and " + name + "; the workbook is damaged");
    order_.push_back(it->first);
  }
}

std::vector<std::string> Package::parts() const {
  std::vector<std::string> names;
  for (const auto& key : order_) {
    // at() holds because order_ only has keys that index_entries or put_compressed added to
    // entries_.
    if (const auto& e = entries_.at(key); !e.removed) names.push_back(e.name);
  }
  return names;
}

std::string Package::read(const std::string& part) const {
  // Staged text is returned first, so a put part reads back as put.
  if (const auto it = staged_.find(part_name_key(part)); it != staged_.end()) return it->second;
  const Entry* e = entry(part);
  // Fails for a part added new, or replaced through put_compressed, since neither has staged text
  // to give back.
  if (!e || !e->original || e->data) fail("has no part " + part + "; it is not a spreadsheet workbook");
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, *e->original, 0, &st) != 0) fail("has no part " + part + "; it is not a spreadsheet workbook");
  // The size from the zip directory is checked before any memory is allocated.
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes) fail("part " + part + " is too large to read");
  zip_file_t* f = zip_fopen_index(zip_, *e->original, 0);
  if (!f) {
    throw_if_not_the_files_fault(platform::utf8_of(path_), zip_get_error(zip_));
    fail("cannot read part " + part + " (" + zip_strerror(zip_) + ")");
  }
  std::string data(st.size, '\0');
  const zip_int64_t got = zip_fread(f, data.data(), st.size);
  // The message is taken before zip_fclose frees f.
  std::string problem = got < 0 ? zip_file_strerror(f) : "";
  if (got < 0) {
    try {
      throw_if_not_the_files_fault(platform::utf8_of(path_), zip_file_get_error(f));
    } catch (...) {
      zip_fclose(f);
      throw;
    }
  }
  zip_fclose(f);
  // A short read counts as damage as well.
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
    fail("part " + part + " is damaged" + (problem.empty() ? "" : " (" + problem + ")"));
  }
  // libzip checks the CRC only when a read goes past the end; we read no further.
  if ((st.valid & ZIP_STAT_CRC) && libdeflate_crc32(0, data.data(), data.size()) != st.crc) {
    fail("part " + part + " is damaged (its checksum does not match its contents)");
  }
  return data;
}

std::string Package::read_start(const std::string& part, size_t limit) const {
  const Entry* e = entry(part);
  // Staged parts and new data are not looked at; only the opened package's bytes are.
  if (!e || !e->original || e->data) return "";
  zip_file_t* f = zip_fopen_index(zip_, *e->original, 0);
  if (!f) return "";
  std::string data(limit, '\0');
  const zip_int64_t got = zip_fread(f, data.data(), limit);
  zip_fclose(f);
  // A failed read (negative) gives "".
  data.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return data;
}

void Package::put(const std::string& part, std::string data) {
  // The deflater is made on the first put and reused for later ones.
  if (!deflater_) deflater_ = std::make_unique<Deflater>();
  auto compressed = std::make_shared<const CompressedPart>(deflater_->compress(data));
  put_compressed(part, std::move(compressed));
  // Staged after put_compressed, which erases the staged text for this key.
  staged_[part_name_key(part)] = std::move(data);
}

void Package::put_compressed(const std::string& part, std::shared_ptr<const CompressedPart> data, std::string comment) {
  const std::string key = part_name_key(part);
  staged_.erase(key);
  // An existing entry keeps its name and original index; a new one goes last in order_.
  auto [it, added] = entries_.try_emplace(key, Entry{part, std::nullopt, nullptr, {}, false});
  if (added) order_.push_back(key);
  it->second.data = std::move(data);  // a part that is (or was) there, in whatever case, keeps its name and place
  it->second.comment = std::move(comment);
  it->second.removed = false;
}

std::optional<std::pair<std::string, uint32_t>> Package::comment(const std::string& part) const {
  const Entry* e = entry(part);
  // A part put since opening has no comment from the opened package.
  if (!e || !e->original || e->data) return std::nullopt;
  zip_uint32_t length = 0;
  const char* text = zip_file_get_comment(zip_, *e->original, &length, ZIP_FL_ENC_RAW);
  zip_stat_t st;
  zip_stat_init(&st);
  // Nothing is returned unless there is a comment and libzip reports a CRC.
  if (!text || length == 0 || zip_stat_index(zip_, *e->original, 0, &st) != 0 || !(st.valid & ZIP_STAT_CRC)) {
    return std::nullopt;
  }
  return std::make_pair(std::string(text, length), st.crc);
}

void Package::remove(const std::string& part) {
  const std::string key = part_name_key(part);
  staged_.erase(key);
  if (const auto it = entries_.find(key); it != entries_.end()) {
    it->second.removed = true;
    // The entry stays, so a later put brings it back under its old name and in its old place.
    it->second.data.reset();
  }
}

}  // namespace xlsx
