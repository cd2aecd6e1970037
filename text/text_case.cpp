#include "text/text_case.h"

#include <utf8proc.h>

namespace text {

uint32_t folded_case(uint32_t code_point) {
  if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(code_point))) return code_point;
  const auto cp = static_cast<utf8proc_int32_t>(code_point);
  return static_cast<uint32_t>(utf8proc_tolower(utf8proc_toupper(cp)));
}

}  // namespace text
