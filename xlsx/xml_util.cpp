#include "xlsx/xml_util.h"

#include <sstream>
#include <stdexcept>

namespace xlsx {

std::string_view local_name(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& parent, std::string_view local) {
  for (auto c : parent.children()) {
    if (c.type() == pugi::node_element && local_name(c) == local) return c;
  }
  return {};
}

std::string prefix_of(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? "" : std::string(name.substr(0, colon + 1));
}

std::string to_string(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

void parse_part(pugi::xml_document& doc, const std::string& text, const std::string& part) {
  // No DOCTYPE processing: pugixml never expands external entities.
  const auto result = doc.load_buffer(text.data(), text.size(),
                                      pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
                                      pugi::encoding_utf8);
  if (!result) throw MalformedPart("part " + part + " is not well-formed XML (" + result.description() + ")");
}


}  // namespace xlsx
