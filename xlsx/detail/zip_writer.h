#pragma once
// Writing the zip package ourselves: the entries kept from the workbook as it
// was are copied byte for byte (local header, data and all, in the kernel
// where it can), the new parts go in compressed already, and the central
// directory is written anew. libzip reads; this writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "xlsx/deflate.h"

namespace xlsx {

// One record of a zip file's central directory, as found.
struct CentralEntry {
  std::string record;  // the whole record, name, extra field and comment included
  std::string name;
  uint64_t local_offset = 0;
  uint64_t compressed_size = 0;
  uint64_t local_length = 0;  // its bytes from the local header to the end of its data and descriptor
  uint16_t flags = 0;
};

// The central directory of the zip file (size bytes long), in order; throws
// std::runtime_error (std::system_error from reading) with the reason when it
// cannot be read or needs ZIP64.
std::vector<CentralEntry> read_central_directory(const platform::File& file, uint64_t size);

class ZipWriter {
 public:
  // Writes into file, which must be empty and open for writing.
  explicit ZipWriter(platform::File& file) : file_(file) {}

  // Entries of the zip file source, as they stand there, byte for byte;
  // those that lie one after another there in one copy.
  void copy(const platform::File& source, const std::vector<const CentralEntry*>& entries);
  // A new entry, compressed already, with the comment of its central record.
  void add(const std::string& name, const CompressedPart& part, const std::string& comment = "");
  // The central directory and its end record; flushes everything.
  void finish();

 private:
  void put(const void* data, size_t size);
  void flush();

  platform::File& file_;
  std::string buffer_;
  uint64_t offset_ = 0;  // bytes written so far, buffer included
  std::string central_;
  uint32_t count_ = 0;

  struct DosStamp {
    uint16_t time = 0, date = 0;
  };
  static DosStamp entry_stamp();
  DosStamp stamp_ = entry_stamp();  // of every entry added
};

}  // namespace xlsx
