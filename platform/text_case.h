#pragma once
// The system's case mapping of single characters, beyond ASCII.
#include <cstdint>

namespace platform {

// A Unicode code point in the one case the system compares names in (its
// upper case, then that one's lower case: "ẞ" and "ß" meet); the code point
// itself where the system knows no case for it.
uint32_t folded_case(uint32_t code_point);

}  // namespace platform
