#pragma once
// Parts compressed in memory with libdeflate, as the zip package stores them
// (raw DEFLATE with the CRC-32 and size of the uncompressed bytes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace xlsx {

struct CompressedPart {
  std::string data;       // raw DEFLATE
  uint32_t crc = 0;       // of the uncompressed bytes
  uint64_t size = 0;      // of the uncompressed bytes
};

class Deflater {
 public:
  // Level 1: the fastest, which suits the sheets' repetitive XML well.
  explicit Deflater(int level = 1);
  Deflater(Deflater&&) noexcept;
  Deflater& operator=(Deflater&&) noexcept;
  ~Deflater();

  // Throws std::bad_alloc when memory runs out.
  CompressedPart compress(std::string_view bytes);

 private:
  libdeflate_compressor* compressor_ = nullptr;
  std::string scratch_;  // room for the largest part so far, compressed
};

}  // namespace xlsx
