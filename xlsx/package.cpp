#include "xlsx/package.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace xlsx {
namespace {

// Opens path with libzip, or throws naming the file, what failed and libzip's reason.
zip* open_zip(const std::string& name, int flags, const char* failure) {
  int err = 0;
  zip* z = zip_open(name.c_str(), flags, &err);
  if (z) return z;
  zip_error_t e;
  zip_error_init_with_code(&e, err);
  const std::string reason = zip_error_strerror(&e);
  zip_error_fini(&e);
  throw WorkbookError(name + ": " + failure + " (" + reason + ")");
}

// The first directory sector of an OLE compound file, where the names of
// its streams stand (UTF-16): read from the header, the rest of the file left alone.
std::string ole_directory(std::ifstream& in) {
  std::array<unsigned char, 512> header{};
  in.clear();
  in.seekg(0);
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() < 0x34) return {};
  const unsigned shift = header[0x1E] | header[0x1F] << 8;
  const uint32_t first = header[0x30] | header[0x31] << 8 | header[0x32] << 16 | uint32_t(header[0x33]) << 24;
  if (shift < 7 || shift > 16) return {};
  std::string directory(size_t{1} << shift, '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>((uint64_t{first} + 1) << shift));
  in.read(directory.data(), static_cast<std::streamsize>(directory.size()));
  directory.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return directory;
}

// What the first bytes of a file say it is.
std::string sniff(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 8> head{};
  in.read(head.data(), head.size());
  if (in.gcount() >= 8 && std::memcmp(head.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
    // A legacy .xls, or an encrypted .xlsx, whose directory names its EncryptionInfo stream.
    const char encrypted[] = "E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0";
    if (ole_directory(in).find(std::string(encrypted, sizeof encrypted - 1)) != std::string::npos) return "encrypted";
    return "ole";
  }
  if (in.gcount() >= 4 && std::memcmp(head.data(), "PK", 2) == 0) return "zip";
  return "other";
}

}  // namespace

std::string part_name_key(const std::string& part) {
  std::string s = part;
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

Package::Package(Package&& o) noexcept
    : path_(std::move(o.path_)), zip_(o.zip_), buffers_(std::move(o.buffers_)), staged_(std::move(o.staged_)) {
  o.zip_ = nullptr;
}

Package& Package::operator=(Package&& o) noexcept {
  if (this != &o) {
    if (zip_) zip_discard(zip_);
    path_ = std::move(o.path_);
    zip_ = o.zip_;
    buffers_ = std::move(o.buffers_);
    staged_ = std::move(o.staged_);
    o.zip_ = nullptr;
  }
  return *this;
}

Package::~Package() {
  if (zip_) zip_discard(zip_);
}

void Package::fail(const std::string& what) const { throw WorkbookError(path_.string() + ": " + what); }

Package Package::open(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw WorkbookError(name + ": no such file");
  if (std::filesystem::is_directory(path, ec)) throw WorkbookError(name + ": is a folder, not a workbook");
  if (!std::filesystem::is_regular_file(path, ec)) throw WorkbookError(name + ": is not a regular file");
  std::ifstream probe(path, std::ios::binary);
  if (!probe) throw WorkbookError(name + ": cannot be read (" + std::strerror(errno) + ")");
  const std::string kind = sniff(path);
  if (kind == "encrypted") {
    throw WorkbookError(name + ": is password-protected; remove the password in your spreadsheet program first");
  }
  if (kind == "ole") {
    throw WorkbookError(name +
                        ": is a legacy .xls workbook; only .xlsx workbooks can be written. Open it in your "
                        "spreadsheet program and save it as .xlsx first");
  }
  if (kind != "zip") throw WorkbookError(name + ": is not an .xlsx workbook (not a zip package)");
  Package pkg(path, open_zip(name, ZIP_CHECKCONS, "is damaged"));
  if (!pkg.has("[Content_Types].xml") && pkg.has("mimetype")) {
    throw WorkbookError(name + ": is an OpenDocument spreadsheet, not an .xlsx workbook; save it as .xlsx in your "
                               "spreadsheet program first");
  }
  return pkg;
}

Package Package::create(const std::filesystem::path& path) {
  const std::string name = path.string();
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw WorkbookError(name + ": the folder " + dir.string() + " does not exist");
  return Package(path, open_zip(name, ZIP_CREATE | ZIP_EXCL, "cannot be created"));
}

// Part names are compared without regard to case, as the packaging rules say.
bool Package::has(const std::string& part) const {
  return staged_.count(part_name_key(part)) || zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::vector<std::string> Package::parts() const {
  std::vector<std::string> names;
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  }
  return names;
}

std::string Package::read(const std::string& part) const {
  if (const auto it = staged_.find(part_name_key(part)); it != staged_.end()) return *it->second;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(zip_, part.c_str(), ZIP_FL_NOCASE, &st) != 0) fail("has no part " + part + "; it is not a spreadsheet workbook");
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes) fail("part " + part + " is too large to read");
  zip_file_t* f = zip_fopen(zip_, part.c_str(), ZIP_FL_NOCASE);
  if (!f) fail("cannot read part " + part + " (" + zip_strerror(zip_) + ")");
  std::string data(st.size, '\0');
  const zip_int64_t got = zip_fread(f, data.data(), st.size);
  std::string problem = got < 0 ? zip_file_strerror(f) : "";
  zip_fclose(f);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
    fail("part " + part + " is damaged" + (problem.empty() ? "" : " (" + problem + ")"));
  }
  return data;
}

void Package::add_source(const std::string& part, zip_source_t* source) {
  if (!source) fail("cannot stage part " + part + " (" + zip_strerror(zip_) + ")");
  // A part that is there (in whatever case) is replaced under its own name.
  zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
  if (index >= 0) {
    if (zip_file_replace(zip_, static_cast<zip_uint64_t>(index), source, 0) != 0) index = -1;
  } else {
    index = zip_file_add(zip_, part.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  if (index < 0) {
    zip_source_free(source);
    fail("cannot stage part " + part + " (" + zip_strerror(zip_) + ")");
  }
  if (zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0) {
    fail("cannot stage part " + part + " (" + zip_strerror(zip_) + ")");
  }
}

void Package::put(const std::string& part, std::string data) {
  const std::string& kept = buffers_.emplace_back(std::move(data));
  staged_[part_name_key(part)] = &kept;
  add_source(part, zip_source_buffer(zip_, kept.data(), kept.size(), 0));
}

void Package::put_file(const std::string& part, const std::filesystem::path& file) {
  add_source(part, zip_source_file(zip_, file.c_str(), 0, -1));
}

void Package::remove(const std::string& part) {
  staged_.erase(part_name_key(part));
  const zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
  if (index >= 0 && zip_delete(zip_, static_cast<zip_uint64_t>(index)) != 0) {
    fail("cannot remove part " + part + " (" + zip_strerror(zip_) + ")");
  }
}

void Package::save() {
  if (zip_close(zip_) != 0) {
    const std::string m = zip_strerror(zip_);
    zip_discard(zip_);
    zip_ = nullptr;
    fail("could not be saved (" + m + "); the file on disk is unchanged");
  }
  zip_ = nullptr;
}

}  // namespace xlsx
