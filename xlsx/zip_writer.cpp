#include "xlsx/detail/zip_writer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace xlsx {
namespace {

constexpr uint32_t kLocalSignature = 0x04034b50, kCentralSignature = 0x02014b50, kEndSignature = 0x06054b50,
                   kDescriptorSignature = 0x08074b50;
constexpr size_t kLocalHeader = 30, kCentralHeader = 46, kEndRecord = 22;

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

void append16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

void append32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void set32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string read_at(const platform::File& file, uint64_t offset, size_t length) {
  std::string out(length, '\0');
  if (file.read_at(offset, out.data(), length) != length) throw std::runtime_error("it ends too early");
  return out;
}

// Whether a local extra field holds the ZIP64 record (header id 1): then the
// sizes of the entry's data descriptor are 8 bytes each, however small.
bool has_zip64_extra(const std::string& extra) {
  for (size_t at = 0; at + 4 <= extra.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(extra.data() + at);
    if (le16(p) == 0x0001) return true;
    at += 4 + le16(p + 2);
  }
  return false;
}

// The bytes of an entry from its local header: header, name, extra field,
// data and the data descriptor that may follow.
uint64_t local_length(const platform::File& file, const CentralEntry& entry) {
  const std::string header = read_at(file, entry.local_offset, kLocalHeader);
  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  if (le32(h) != kLocalSignature) throw std::runtime_error("the part " + entry.name + " has no local header");
  const uint16_t name_length = le16(h + 26), extra_length = le16(h + 28);
  uint64_t length = kLocalHeader + name_length + extra_length + entry.compressed_size;
  if (entry.flags & 0x0008) {  // crc and both sizes, with or without the descriptor's signature
    const bool zip64 = has_zip64_extra(read_at(file, entry.local_offset + kLocalHeader + name_length, extra_length));
    const std::string d = read_at(file, entry.local_offset + length, 4);
    const bool signed_descriptor = le32(reinterpret_cast<const unsigned char*>(d.data())) == kDescriptorSignature;
    length += (signed_descriptor ? 8 : 4) + (zip64 ? 16 : 8);
  }
  return length;
}

// Each entry's exact bytes, from its local header: what a copy must take
// whole, whatever lies around it (entries of a hostile package may overlap).
void measure_local_lengths(const platform::File& file, std::vector<CentralEntry>& entries, uint64_t directory_offset) {
  for (auto& e : entries) {
    e.local_length = local_length(file, e);
    if (e.local_offset + e.local_length > directory_offset) {
      throw std::runtime_error("the part " + e.name + " runs into the central directory");
    }
  }
}

}  // namespace

std::vector<CentralEntry> read_central_directory(const platform::File& file, uint64_t size) {
  if (size < kEndRecord) throw std::runtime_error("it is too short for a zip file");
  // The end record stands in the last 64 KiB and 22 bytes (its comment may be that long).
  const uint64_t tail_size = std::min<uint64_t>(size, 65535 + kEndRecord);
  const std::string tail = read_at(file, size - tail_size, static_cast<size_t>(tail_size));
  const auto* t = reinterpret_cast<const unsigned char*>(tail.data());
  size_t end = std::string::npos;
  for (size_t i = tail.size() - kEndRecord + 1; i-- > 0;) {
    if (le32(t + i) == kEndSignature) {
      end = i;
      break;
    }
  }
  if (end == std::string::npos) throw std::runtime_error("it has no end of central directory");
  const uint16_t count = le16(t + end + 10);
  const uint32_t cd_size = le32(t + end + 12), cd_offset = le32(t + end + 16);
  if (count == 0xFFFF || cd_size == 0xFFFFFFFF || cd_offset == 0xFFFFFFFF) {
    throw std::runtime_error("it is a ZIP64 package, which cannot be written");
  }
  if (uint64_t{cd_offset} + cd_size > size) throw std::runtime_error("its central directory lies beyond its end");
  const std::string cd = read_at(file, cd_offset, cd_size);
  const auto* c = reinterpret_cast<const unsigned char*>(cd.data());
  std::vector<CentralEntry> entries;
  size_t at = 0;
  for (uint16_t i = 0; i < count; ++i) {
    if (at + kCentralHeader > cd.size() || le32(c + at) != kCentralSignature) {
      throw std::runtime_error("its central directory is damaged");
    }
    const size_t length = kCentralHeader + le16(c + at + 28) + le16(c + at + 30) + le16(c + at + 32);
    if (at + length > cd.size()) throw std::runtime_error("its central directory is damaged");
    CentralEntry e;
    e.record = cd.substr(at, length);
    e.name = cd.substr(at + kCentralHeader, le16(c + at + 28));
    e.flags = le16(c + at + 8);
    e.compressed_size = le32(c + at + 20);
    e.local_offset = le32(c + at + 42);
    if (e.compressed_size == 0xFFFFFFFF || le32(c + at + 24) == 0xFFFFFFFF || e.local_offset == 0xFFFFFFFF) {
      throw std::runtime_error("it is a ZIP64 package, which cannot be written");
    }
    entries.push_back(std::move(e));
    at += length;
  }
  measure_local_lengths(file, entries, cd_offset);
  return entries;
}

void ZipWriter::put(const void* data, size_t size) {
  buffer_.append(static_cast<const char*>(data), size);
  offset_ += size;
  if (buffer_.size() >= (1u << 20)) flush();
}

void ZipWriter::flush() {
  file_.write_all(buffer_.data(), buffer_.size());
  buffer_.clear();
  file_.start_writeback();  // the fsync before the rename then waits for the last piece, not for all of it
}

void ZipWriter::copy(const platform::File& source, const std::vector<const CentralEntry*>& entries) {
  size_t i = 0;
  while (i < entries.size()) {
    const uint64_t from = entries[i]->local_offset;
    uint64_t end = from + entries[i]->local_length;
    size_t j = i + 1;
    while (j < entries.size() && entries[j]->local_offset == end) end += entries[j++]->local_length;
    if (offset_ + (end - from) > 0xFFFFFFFFull) throw std::runtime_error("the workbook would need ZIP64");
    for (size_t k = i; k < j; ++k) {
      std::string record = entries[k]->record;
      set32(record, 42, static_cast<uint32_t>(offset_ + (entries[k]->local_offset - from)));
      central_ += record;
      ++count_;
    }
    flush();
    file_.append_copy(source, from, end - from);
    offset_ += end - from;
    i = j;
  }
}

// The time every entry carries, so that the same input gives the same bytes:
// the zip format's first day, 1980-01-01 00:00, as the spreadsheet programs'
// own writers have it; or the time SOURCE_DATE_EPOCH gives (seconds since
// 1970, UTC) when it is set to one the format can hold.
ZipWriter::DosStamp ZipWriter::entry_stamp() {
  constexpr DosStamp kFirstDay{0, 1 << 5 | 1};
  const char* given = std::getenv("SOURCE_DATE_EPOCH");
  if (!given) return kFirstDay;
  const std::string_view text(given);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size()) return kFirstDay;
  using namespace std::chrono;
  const sys_seconds at{std::chrono::seconds{seconds}};
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  const int year = static_cast<int>(date.year());
  if (year < 1980 || year > 2107) return kFirstDay;
  return {static_cast<uint16_t>(time.hours().count() << 11 | time.minutes().count() << 5 | time.seconds().count() / 2),
          static_cast<uint16_t>((year - 1980) << 9 | static_cast<unsigned>(date.month()) << 5 |
                                static_cast<unsigned>(date.day()))};
}

void ZipWriter::add(const std::string& name, const CompressedPart& part, const std::string& comment) {
  if (offset_ + kLocalHeader + name.size() + part.data.size() > 0xFFFFFFFFull || part.size > 0xFFFFFFFFull ||
      comment.size() > 0xFFFF) {
    throw std::runtime_error("the workbook would need ZIP64");
  }
  const auto local_offset = static_cast<uint32_t>(offset_);
  // The local header and the central record share most of their fields.
  auto header = [&](std::string& to, bool central) {
    append32(to, central ? kCentralSignature : kLocalSignature);
    if (central) append16(to, 0x0314);  // made by: Unix, 2.0
    append16(to, 20);                   // needs 2.0: deflate
    append16(to, 0x0800);               // the name is UTF-8
    append16(to, 8);                    // deflate
    append16(to, stamp_.time);
    append16(to, stamp_.date);
    append32(to, part.crc);
    append32(to, static_cast<uint32_t>(part.data.size()));
    append32(to, static_cast<uint32_t>(part.size));
    append16(to, static_cast<uint16_t>(name.size()));
    append16(to, 0);  // no extra field
    if (central) {
      append16(to, static_cast<uint16_t>(comment.size()));
      append16(to, 0);               // disk
      append16(to, 0);               // internal attributes
      append32(to, 0100644u << 16);  // a regular file, rw-r--r--
      append32(to, local_offset);
    }
    to += name;
    if (central) to += comment;
  };
  std::string local;
  header(local, false);
  put(local.data(), local.size());
  put(part.data.data(), part.data.size());
  header(central_, true);
  ++count_;
}

void ZipWriter::finish() {
  if (count_ > 0xFFFF) throw std::runtime_error("the workbook would need ZIP64");
  std::string end = std::move(central_);
  const auto directory_size = static_cast<uint32_t>(end.size());
  append32(end, kEndSignature);
  append16(end, 0);  // this disk
  append16(end, 0);  // the directory's disk
  append16(end, static_cast<uint16_t>(count_));
  append16(end, static_cast<uint16_t>(count_));
  append32(end, directory_size);
  append32(end, static_cast<uint32_t>(offset_));
  append16(end, 0);  // no comment
  put(end.data(), end.size());
  flush();
}

}  // namespace xlsx
