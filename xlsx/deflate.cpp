/*
 * Owns a libdeflate compressor at the given level and compresses each part into raw DEFLATE, with
 * the CRC-32 and size of the uncompressed bytes. Move assignment swaps compressors, so each is
 * freed once by whichever destructor ends up holding it.
 */
#include "xlsx/deflate.h"

#include <libdeflate.h>

#include <new>
#include <utility>

namespace xlsx {

Deflater::Deflater(int level) : compressor_(libdeflate_alloc_compressor(level)) {
  if (!compressor_) throw std::bad_alloc();
}

Deflater::Deflater(Deflater&& o) noexcept : compressor_(std::exchange(o.compressor_, nullptr)) {}

Deflater& Deflater::operator=(Deflater&& o) noexcept {
  std::swap(compressor_, o.compressor_);
  return *this;
}

Deflater::~Deflater() {
  if (compressor_) libdeflate_free_compressor(compressor_);
}

CompressedPart Deflater::compress(std::string_view bytes) {
  CompressedPart part;
  part.size = bytes.size();
  part.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
  const size_t bound = libdeflate_deflate_compress_bound(compressor_, bytes.size());
  // scratch_ only grows, so parts no larger than earlier ones reuse it.
  if (scratch_.size() < bound) scratch_.resize(bound);
  const size_t n = libdeflate_deflate_compress(compressor_, bytes.data(), bytes.size(), scratch_.data(), bound);
  part.data.assign(scratch_.data(), n);  // the bound always suffices
  return part;
}

}  // namespace xlsx
