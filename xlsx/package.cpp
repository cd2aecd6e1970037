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

// A zip source that hands libzip a part compressed already, with the stat
// that tells it so (method, sizes, CRC), so that it copies the bytes as they are.
struct CompressedSource {
  std::shared_ptr<const CompressedPart> part;
  size_t offset = 0;
};

zip_int64_t compressed_callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* s = static_cast<CompressedSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      s->offset = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const size_t n = std::min<size_t>(length, s->part->data.size() - s->offset);
      std::memcpy(data, s->part->data.data() + s->offset, n);
      s->offset += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = s->part->size;
      st->comp_size = s->part->data.size();
      st->crc = s->part->crc;
      st->comp_method = ZIP_CM_DEFLATE;
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
      auto* e = static_cast<int*>(data);
      e[0] = e[1] = 0;
      return 2 * sizeof(int);
    }
    case ZIP_SOURCE_FREE:
      delete s;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

zip_source_t* compressed_source(zip_t* z, std::shared_ptr<const CompressedPart> part) {
  auto* state = new CompressedSource{std::move(part)};
  zip_source_t* source = zip_source_function(z, compressed_callback, state);
  if (!source) delete state;
  return source;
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
    : path_(std::move(o.path_)),
      zip_(o.zip_),
      entries_(std::move(o.entries_)),
      staged_(std::move(o.staged_)),
      deflater_(std::move(o.deflater_)) {
  o.zip_ = nullptr;
}

Package& Package::operator=(Package&& o) noexcept {
  if (this != &o) {
    if (zip_) zip_discard(zip_);
    path_ = std::move(o.path_);
    zip_ = o.zip_;
    entries_ = std::move(o.entries_);
    staged_ = std::move(o.staged_);
    deflater_ = std::move(o.deflater_);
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
  pkg.index_entries();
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
bool Package::has(const std::string& part) const { return entries_.count(part_name_key(part)) > 0; }

std::optional<zip_uint64_t> Package::entry(const std::string& part) const {
  const auto it = entries_.find(part_name_key(part));
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void Package::index_entries() {
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0)) {
      entries_.try_emplace(part_name_key(name), static_cast<zip_uint64_t>(i));
    }
  }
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
  if (const auto it = staged_.find(part_name_key(part)); it != staged_.end()) return it->second;
  zip_stat_t st;
  zip_stat_init(&st);
  const auto at = entry(part);
  if (!at || zip_stat_index(zip_, *at, 0, &st) != 0) fail("has no part " + part + "; it is not a spreadsheet workbook");
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes) fail("part " + part + " is too large to read");
  zip_file_t* f = zip_fopen_index(zip_, *at, 0);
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
  zip_int64_t index = -1;
  if (const auto at = entry(part)) {
    if (zip_file_replace(zip_, *at, source, 0) == 0) index = static_cast<zip_int64_t>(*at);
  } else {
    index = zip_file_add(zip_, part.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index >= 0) entries_.emplace(part_name_key(part), static_cast<zip_uint64_t>(index));
  }
  if (index < 0) {
    zip_source_free(source);
    fail("cannot stage part " + part + " (" + zip_strerror(zip_) + ")");
  }
  // The source's own method (DEFLATE, compressed already): copied as it is,
  // whatever the method of the entry it replaces.
  if (zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFAULT, 0) != 0) {
    fail("cannot stage part " + part + " (" + zip_strerror(zip_) + ")");
  }
}

void Package::put(const std::string& part, std::string data) {
  if (!deflater_) deflater_ = std::make_unique<Deflater>();
  auto compressed = std::make_shared<const CompressedPart>(deflater_->compress(data));
  staged_[part_name_key(part)] = std::move(data);
  put_compressed(part, std::move(compressed));
}

void Package::put_compressed(const std::string& part, std::shared_ptr<const CompressedPart> data) {
  add_source(part, compressed_source(zip_, std::move(data)));
}

void Package::remove(const std::string& part) {
  staged_.erase(part_name_key(part));
  const auto at = entry(part);
  if (!at) return;
  if (zip_delete(zip_, *at) != 0) fail("cannot remove part " + part + " (" + zip_strerror(zip_) + ")");
  entries_.erase(part_name_key(part));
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
