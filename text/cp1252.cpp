#include "text/cp1252.h"

#include <array>
#include <cstdint>

#include "text/utf8.h"

namespace text {
namespace {

// Code points of bytes 0x80..0x9F; the other bytes are their own code point.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t code_point(unsigned char b) {
  return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char32_t(b);
}

}  // namespace

std::string cp1252_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) append_utf8(out, code_point(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<std::string> utf8_to_cp1252(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto [c, length] = decode_utf8(utf8, i);
    if (length == 0) return std::nullopt;
    i += length;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
      continue;
    }
    bool found = false;
    for (size_t k = 0; k < kHigh.size(); ++k) {
      if (kHigh[k] == c) {
        out += char(0x80 + k);
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return out;
}

}  // namespace text
