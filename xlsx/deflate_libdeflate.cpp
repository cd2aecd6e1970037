// The parts compressed by libdeflate at level 1, where ISA-L is not built.
#include "xlsx/deflate.h"

#include <libdeflate.h>

#include <new>

namespace xlsx {

// The compressor is allocated at level 1 before the constructor body, which throws std::bad_alloc
// when it is null. Copying is deleted, so only one Engine frees the pointer.
struct Deflater::Engine {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  Engine() {
    if (!compressor) throw std::bad_alloc();
  }
  ~Engine() { libdeflate_free_compressor(compressor); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

Deflater::Deflater() : engine_(std::make_unique<Engine>()) {}
// A move hands over the Engine and leaves the moved-from Deflater without one, so compress must
// not be called on it.
Deflater::Deflater(Deflater&&) noexcept = default;
Deflater& Deflater::operator=(Deflater&&) noexcept = default;
Deflater::~Deflater() = default;

const char* Deflater::method() { return "libdeflate level 1"; }

CompressedPart Deflater::compress(std::string_view bytes) {
  CompressedPart part;
  part.size = bytes.size();
  part.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
  // scratch_ is sized to libdeflate's worst-case bound and never shrinks, so later parts reuse it.
  const size_t bound = libdeflate_deflate_compress_bound(engine_->compressor, bytes.size());
  if (scratch_.size() < bound) scratch_.resize(bound);
  const size_t n = libdeflate_deflate_compress(engine_->compressor, bytes.data(), bytes.size(), scratch_.data(), bound);
  part.data.assign(scratch_.data(), n);  // the bound always suffices
  return part;
}

}  // namespace xlsx
