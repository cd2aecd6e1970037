#pragma once
// Small helpers for the workbook-level XML parts we patch with pugixml, which
// may spell the main namespace with a prefix ("x:sheets").
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace sheet {

// The name without its prefix.
std::string_view local_name(const pugi::xml_node& n);

// The first child with that local name, or an empty node.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local);

// "x:" when the element's name has a prefix, else "".
std::string prefix_of(const pugi::xml_node& n);

// The document as text, declaration kept, nothing reformatted.
std::string to_string(const pugi::xml_document& doc);

// Parses text or throws std::runtime_error naming part and the parser's reason.
void parse_part(pugi::xml_document& doc, const std::string& text, const std::string& part);

// Text escaped for use in element content and attribute values.
void append_escaped(std::string& out, std::string_view text);

}  // namespace sheet
