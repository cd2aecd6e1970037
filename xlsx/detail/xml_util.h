#pragma once
// Small helpers for the workbook-level XML parts we patch with pugixml, which
// may spell the main namespace with a prefix ("x:sheets").
#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace xlsx {

// The name without its prefix.
std::string_view local_name(const pugi::xml_node& n);

// The first child with that local name, or an empty node.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local);

// "x:" when the element's name has a prefix, else "".
std::string prefix_of(const pugi::xml_node& n);

// The document as text, declaration kept, nothing reformatted.
std::string to_string(const pugi::xml_document& doc);

// A part that is not well-formed XML; the message names the part.
class MalformedPart : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses UTF-8 text into doc within a budget of memory of its own (128 MiB);
// a parse that needs more ends with status_out_of_memory.
pugi::xml_parse_result load_within_budget(pugi::xml_document& doc, std::string_view text, unsigned options);

// Parses text or throws MalformedPart naming part and the parser's reason.
void parse_part(pugi::xml_document& doc, const std::string& text, const std::string& part);

}  // namespace xlsx
