#include "season/record_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace season {
namespace {

constexpr size_t kChunkBytes = 1 << 20;

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw SeasonFileError("cannot read " + path.string() + ": " + what);
}

// Reads up to want bytes at offset, retrying short reads; returns the bytes read.
size_t read_fully(int fd, unsigned char* out, size_t want, uint64_t offset, const std::filesystem::path& path) {
  size_t got = 0;
  while (got < want) {
    const ssize_t n = ::pread(fd, out + got, want - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

RecordReader::RecordReader(const std::filesystem::path& path, size_t record_length)
    : path_(path), length_(record_length) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;  // a missing file holds no records
  if (std::filesystem::is_directory(path, ec)) fail(path, "it is a folder");
  if (!std::filesystem::is_regular_file(path, ec)) fail(path, "it is not a regular file");
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) fail(path, std::strerror(errno));
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size < 0) fail(path, std::strerror(errno));
  file_size_ = static_cast<uint64_t>(size);
  // Chunks of about a megabyte, or the whole file when it is smaller.
  const uint64_t records = std::min<uint64_t>(std::max<size_t>(1, kChunkBytes / length_), std::max<uint64_t>(1, record_count()));
  buffer_.resize(static_cast<size_t>(records) * length_);
}

RecordReader::~RecordReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool RecordReader::next(RecordView& record) {
  if (pos_ == buffered_) {
    const uint64_t left = record_count() - read_records_;
    if (fd_ < 0 || left == 0) return false;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer_.size() / length_)) * length_;
    const size_t got = read_fully(fd_, buffer_.data(), want, read_records_ * length_, path_);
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
