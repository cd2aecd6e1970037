#pragma once
// Text escaped for the XML of the parts we write.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "text/utf8.h"

namespace xlsx {

using text::append_utf8;
using text::decode_utf8;

// For element content: markup characters escaped, a carriage return as a
// character reference (readers turn a bare one into a line feed), and the
// control characters XML cannot hold (all but tab, line feed and carriage
// return) left out.
void append_escaped(std::string& out, std::string_view text);

// For attribute values: as append_escaped, and tab, line feed and carriage
// return as character references, which readers keep (they fold the
// characters themselves to spaces).
void append_attribute_value(std::string& out, std::string_view text);

// For the text of a cell: as append_escaped, but control characters are kept
// as the format's _xHHHH_ escapes, and a literal "_xHHHH_" is protected so
// that it reads back as written.
void append_cell_text(std::string& out, std::string_view text);

// A text as the format's string type holds it, before XML escaping: for a
// sheet name, whose readers decode "_xHHHH_" escapes: a literal "_xHHHH_" is
// protected, control characters become escapes.
std::string xstring_encoded(std::string_view text);

// Where an XML text first holds what XML 1.0 does not allow: a byte that is
// not part of well-formed UTF-8, a control character other than tab, line feed
// and carriage return, U+FFFE or U+FFFF, or a character reference to any of
// those; std::string_view::npos when it holds none.
size_t first_character_xml_forbids(std::string_view xml);

// The text a stored string type stands for: its "_xHHHH_" escapes decoded.
std::string xstring_decoded(std::string_view text);

}  // namespace xlsx
