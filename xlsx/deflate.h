#pragma once
// Parts compressed in memory, as the zip package stores them (raw DEFLATE
// with the CRC-32 and size of the uncompressed bytes). The compressor is
// the fastest the build has: ISA-L's igzip at level 1 (deflate_isal.cpp)
// where the build found it, else libdeflate at level 1
// (deflate_libdeflate.cpp). The CRC is libdeflate's in both.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace xlsx {

struct CompressedPart {
  std::string data;       // raw DEFLATE
  uint32_t crc = 0;       // of the uncompressed bytes
  uint64_t size = 0;      // of the uncompressed bytes
};

class Deflater {
 public:
  // Throws std::bad_alloc when memory runs out.
  Deflater();
  Deflater(Deflater&&) noexcept;
  Deflater& operator=(Deflater&&) noexcept;
  ~Deflater();

  // Throws std::bad_alloc when memory runs out.
  CompressedPart compress(std::string_view bytes);

  // The compressor, as the benchmarks name it ("ISA-L igzip level 1").
  static const char* method();

 private:
  struct Engine;  // the compressor's state, kept between parts
  std::unique_ptr<Engine> engine_;
  std::string scratch_;  // room for the largest part so far, compressed
};

}  // namespace xlsx
