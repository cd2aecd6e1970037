#pragma once
// UTF-8, strictly: no overlong forms, no surrogates, nothing above U+10FFFF.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace text {

// The code point of the UTF-8 sequence at byte i of text, and its length in
// bytes; length 0 when the bytes there are not well-formed UTF-8 (overlong, a
// surrogate, cut short, not a lead byte).
std::pair<uint32_t, size_t> decode_utf8(std::string_view text, size_t i);

// A Unicode code point as UTF-8.
void append_utf8(std::string& out, uint32_t cp);

// The first count characters (code points) of UTF-8 text, all of it when
// count is not above 0 or it has no more.
std::string first_characters(std::string_view text, int count);

// Text as a terminal may be shown it: control characters (C0, DEL and C1,
// the line ends too) and bytes that are not UTF-8 written as \xHH or
// \u00HH, so that text from a file can neither move the cursor nor
// retitle or clear the terminal. A backslash stays as it is.
std::string escape_controls(std::string_view text);

}  // namespace text
