#pragma once
// Sequential reads of a fixed-record season file. A missing file
// reads as empty and is never created; a trailing partial record is not a record.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/file.h"
#include "season/fields.h"

namespace season {

// A season file that exists but cannot be read; the message names the file.
class SeasonFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RecordReader {
 public:
  RecordReader(const std::filesystem::path& path, size_t record_length);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // The next whole record, or false at the end of the file.
  bool next(RecordView& record);

  // 1-based number of the record last returned by next().
  uint64_t record_number() const { return number_; }

  // Whole records in the file, and the bytes of a trailing partial record.
  uint64_t record_count() const { return file_size_ / length_; }
  uint64_t trailing_bytes() const { return file_size_ % length_; }


 private:
  std::filesystem::path path_;
  size_t length_;
  uint64_t file_size_ = 0;
  std::optional<platform::File> file_;  // none for a missing file
  std::vector<unsigned char> buffer_;
  size_t buffered_ = 0;  // bytes of whole records in buffer_
  size_t pos_ = 0;       // offset of the next record in buffer_
  uint64_t number_ = 0;
  uint64_t read_records_ = 0;  // records fetched into buffers so far
};

}  // namespace season
