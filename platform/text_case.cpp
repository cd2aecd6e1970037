#include "platform/text_case.h"

#include <locale.h>
#include <wctype.h>

namespace platform {

uint32_t folded_case(uint32_t code_point) {
  // glibc's C.UTF-8 locale knows the case of every letter; without it, none is changed.
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (!utf8) return code_point;
  return static_cast<uint32_t>(::towlower_l(::towupper_l(static_cast<wint_t>(code_point), utf8), utf8));
}

}  // namespace platform
