/*
 * Helpers over relationship parts. They name a part's .rels part, resolve a target against its
 * source part, read a .rels part into Relationship values, and add relationships under ids that do
 * not clash with those already present.
 */
#include "xlsx/detail/relationships.h"

#include <filesystem>
#include <pugixml.hpp>

#include "xlsx/package.h"
#include "xlsx/detail/xml_util.h"

namespace xlsx {

std::string rels_part_of(const std::string& part) {
  const auto slash = part.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a name with no folder gives
  // "_rels/<name>.rels".
  return dir + "_rels/" + file + ".rels";
}

std::string resolve_target(const std::string& source_part, const std::string& target) {
  // A leading slash makes the target relative to the package root. Any other target is joined to
  // the source part's folder and normalized, so "../media/a.png" from "xl/drawings/d.xml" becomes
  // "xl/media/a.png".
  if (!target.empty() && target.front() == '/') return target.substr(1);
  const auto slash = source_part.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : source_part.substr(0, slash + 1);
  return std::filesystem::path(dir + target).lexically_normal().generic_string();
}

std::vector<Relationship> read_relationships(const Package& pkg, const std::string& source_part) {
  const std::string rels = rels_part_of(source_part);
  // A part without a .rels part has no relationships, and this is not an error.
  if (!pkg.has(rels)) return {};
  pugi::xml_document doc;
  parse_part(doc, pkg.read(rels), rels);
  return relationships_in(doc);
}

std::vector<Relationship> relationships_in(const pugi::xml_document& rels) {
  std::vector<Relationship> out;
  for (auto r : rels.document_element().children()) {
    if (local_name(r) != "Relationship") continue;
    out.push_back({r.attribute("Id").value(), r.attribute("Type").value(), r.attribute("Target").value(),
                   std::string_view(r.attribute("TargetMode").value()) == "External"});
  }
  return out;
}

std::string type_word(const std::string& type) {
  const auto slash = type.rfind('/');
  return slash == std::string::npos ? type : type.substr(slash + 1);
}

std::string part_folder(const std::string& part) {
  const auto slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

RelIds::RelIds(const pugi::xml_node& rels) {
  // Every child's Id is recorded, whatever its element name.
  for (auto r : rels.children()) used_.insert(r.attribute("Id").value());
}

std::string RelIds::next() {
  std::string id;
  do {
    // Counts up past any id already in the .rels part or handed out earlier, so successive calls
    // never repeat an id.
    id = "rId" + std::to_string(++n_);
  } while (used_.count(id));
  used_.insert(id);
  return id;
}

pugi::xml_node add_relationship(pugi::xml_node rels, const std::string& id, const std::string& type_word,
                                const std::string& target) {
  auto r = rels.append_child("Relationship");
  r.append_attribute("Id").set_value(id.c_str());
  // The full Type is kRelTypeBase followed by the short word, the reverse of what type_word takes
  // off.
  r.append_attribute("Type").set_value((std::string(kRelTypeBase) + type_word).c_str());
  r.append_attribute("Target").set_value(target.c_str());
  return r;
}

}  // namespace xlsx
