#include "season/record_reader.h"
#include "platform/path_text.h"

#include <algorithm>
#include <system_error>

namespace season {
namespace {

constexpr size_t kChunkBytes = 1 << 20;

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw SeasonFileError("cannot read " + platform::utf8_of(path) + ": " + what);
}

}  // namespace

RecordReader::RecordReader(const std::filesystem::path& path, size_t record_length)
    : path_(path), length_(record_length) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;  // a missing file holds no records
  if (std::filesystem::is_directory(path, ec)) fail(path, "it is a folder");
  if (!std::filesystem::is_regular_file(path, ec)) fail(path, "it is not a regular file");
  try {
    file_.emplace(platform::File::open_read(path));
    file_size_ = file_->size();
  } catch (const std::system_error& e) {
    fail(path, e.code().message());
  }
  // Chunks of about a megabyte, or the whole file when it is smaller.
  const uint64_t records = std::min<uint64_t>(std::max<size_t>(1, kChunkBytes / length_), std::max<uint64_t>(1, record_count()));
  buffer_.resize(static_cast<size_t>(records) * length_);
}

RecordReader::~RecordReader() = default;

bool RecordReader::next(RecordView& record) {
  if (pos_ == buffered_) {
    const uint64_t left = record_count() - read_records_;
    if (!file_ || left == 0) return false;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer_.size() / length_)) * length_;
    size_t got = 0;
    try {
      got = file_->read_at(read_records_ * length_, buffer_.data(), want);
    } catch (const std::system_error& e) {
      fail(path_, e.code().message());
    }
    buffered_ = got - got % length_;
    pos_ = 0;
    read_records_ += buffered_ / length_;
    if (buffered_ == 0) return false;  // the file shrank while being read
  }
  record = RecordView(buffer_.data() + pos_, length_);
  pos_ += length_;
  ++number_;
  return true;
}

}  // namespace season
