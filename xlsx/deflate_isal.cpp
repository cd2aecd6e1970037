// The parts compressed by ISA-L's igzip at level 1 (its large level buffer),
// the fastest deflate Debian ships; the CRC by libdeflate.
#include "xlsx/deflate.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace xlsx {

struct Deflater::Engine {
  std::vector<uint8_t> level_buffer = std::vector<uint8_t>(ISAL_DEF_LVL1_DEFAULT);
};

Deflater::Deflater() : engine_(std::make_unique<Engine>()) {}
Deflater::Deflater(Deflater&&) noexcept = default;
Deflater& Deflater::operator=(Deflater&&) noexcept = default;
Deflater::~Deflater() = default;

const char* Deflater::method() { return "ISA-L igzip level 1"; }

namespace {

// igzip's worst case: the input in stored blocks (5 bytes a 64 KiB block)
// after the largest header it writes.
size_t deflate_bound(size_t n) { return n + (n / 65535 + 2) * 5 + ISAL_DEF_MAX_HDR_SIZE + 64; }

}  // namespace

CompressedPart Deflater::compress(std::string_view bytes) {
  CompressedPart part;
  part.size = bytes.size();
  part.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
  if (bytes.size() > std::numeric_limits<uint32_t>::max() / 2) throw std::bad_alloc();  // igzip counts in 32 bits
  for (size_t room = deflate_bound(bytes.size());; room *= 2) {
    if (scratch_.size() < room) scratch_.resize(room);
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = 1;
    stream.level_buf = engine_->level_buffer.data();
    stream.level_buf_size = static_cast<uint32_t>(engine_->level_buffer.size());
    stream.gzip_flag = IGZIP_DEFLATE;
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    stream.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uint32_t>(bytes.size());
    stream.next_out = reinterpret_cast<uint8_t*>(scratch_.data());
    stream.avail_out = static_cast<uint32_t>(std::min<size_t>(scratch_.size(), std::numeric_limits<uint32_t>::max()));
    const int status = isal_deflate_stateless(&stream);
    if (status == COMP_OK) {
      part.data.assign(scratch_.data(), stream.total_out);
      return part;
    }
    if (status != STATELESS_OVERFLOW) throw std::bad_alloc();  // no other failure is possible with these settings
  }
}

}  // namespace xlsx
