#include "platform/text_case.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#include <wctype.h>
#endif

namespace platform {

#ifdef _WIN32
namespace {

// The code point mapped by LCMapStringEx in the invariant locale, with the
// linguistic casing (without it "ς" has no upper case and "ẞ" no lower);
// itself when the mapping does not give one code point.
uint32_t mapped(uint32_t code_point, DWORD how) {
  wchar_t in[2], out[4];
  int length = 1;
  if (code_point >= 0x10000) {
    in[0] = static_cast<wchar_t>(0xD800 + ((code_point - 0x10000) >> 10));
    in[1] = static_cast<wchar_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    length = 2;
  } else {
    in[0] = static_cast<wchar_t>(code_point);
  }
  const int n = ::LCMapStringEx(LOCALE_NAME_INVARIANT, how | LCMAP_LINGUISTIC_CASING, in, length, out, 4, nullptr, nullptr, 0);
  if (n == 1 && (out[0] < 0xD800 || out[0] > 0xDFFF)) return out[0];
  if (n == 2 && out[0] >= 0xD800 && out[0] < 0xDC00 && out[1] >= 0xDC00 && out[1] <= 0xDFFF) {
    return 0x10000 + ((static_cast<uint32_t>(out[0]) - 0xD800) << 10) + (static_cast<uint32_t>(out[1]) - 0xDC00);
  }
  return code_point;
}

}  // namespace

uint32_t folded_case(uint32_t code_point) {
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return code_point;
  return mapped(mapped(code_point, LCMAP_UPPERCASE), LCMAP_LOWERCASE);
}
#else
uint32_t folded_case(uint32_t code_point) {
  // glibc's C.UTF-8 locale knows the case of every letter; without it, none is changed.
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (!utf8) return code_point;
  return static_cast<uint32_t>(::towlower_l(::towupper_l(static_cast<wint_t>(code_point), utf8), utf8));
}
#endif

}  // namespace platform
