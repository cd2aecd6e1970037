#pragma once
// The case in which names are compared beyond ASCII, by one Unicode case
// mapping (utf8proc's) on every system, so that Linux and Windows treat the
// same pair of names alike.
#include <cstdint>

namespace text {

// A Unicode code point in the one case names are compared in (its upper
// case, then that one's lower case: "ẞ" and "ß" meet, "ς" and "σ" too); the
// code point itself where it has no other case, or is none.
uint32_t folded_case(uint32_t code_point);

}  // namespace text
