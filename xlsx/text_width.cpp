#include "xlsx/detail/text_width.h"

#include <algorithm>
#include <cmath>

namespace xlsx {
namespace {

// Widths relative to a digit of the same font.
double char_width(unsigned char c) {
  if (c >= 0x80) return 1.0;  // a byte of a multi-byte letter: counted once below
  switch (c) {
    case 'i': case 'j': case 'l': case 'I': case '.': case ',': case ':': case ';': case '\'': case '|': case '!':
      return 0.45;
    case ' ': case 'f': case 't': case 'r': case '(': case ')': case '-': case '[': case ']':
      return 0.6;
    case 'm': case 'w': case 'M': case 'W': case '@': case '%':
      return 1.45;
  }
  if (c >= 'A' && c <= 'Z') return 1.15;
  return 1.0;
}

// Digit width in pixels of a font: about 0.53 of its size in pixels (96 dpi).
double digit_pixels(const Font& f) { return f.size * 96.0 / 72.0 * 0.53 * (f.bold ? 1.08 : 1.0); }

}  // namespace

double column_width(std::string_view text, const Font& font, const Font& default_font) {
  double units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation bytes of UTF-8
    units += char_width(c);
  }
  const double pixels = units * digit_pixels(font) + 7;  // padding and grid line
  const double digit = std::max(1.0, std::round(digit_pixels(default_font)));
  return std::min(255.0, std::ceil(pixels / digit * 4) / 4);
}

double row_height(double font_size) { return std::ceil(font_size * 1.36 * 4) / 4; }

}  // namespace xlsx
