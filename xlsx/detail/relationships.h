#pragma once
// Package relationships (the .rels parts): where a part's links point.
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace xlsx {

class Package;

struct Relationship {
  std::string id, type, target;  // target as written
  bool external = false;
};

// "xl/worksheets/sheet1.xml" -> "xl/worksheets/_rels/sheet1.xml.rels"; "" -> "_rels/.rels".
std::string rels_part_of(const std::string& part);

// The part a relationship of source_part points to ("../drawings/d1.xml" from
// "xl/worksheets/s.xml" is "xl/drawings/d1.xml").
std::string resolve_target(const std::string& source_part, const std::string& target);

// The relationships a parsed .rels part lists.
std::vector<Relationship> relationships_in(const pugi::xml_document& rels);

// The relationships of a part; none when it has no .rels part.
std::vector<Relationship> read_relationships(const Package& pkg, const std::string& source_part);

// The last word of a relationship type: ".../relationships/worksheet" -> "worksheet".
std::string type_word(const std::string& type);

// The namespace of a .rels part's elements, and that of the relationship
// ids other parts carry (r:id).
inline constexpr const char* kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// What a relationship type's last word follows.
inline constexpr const char* kRelTypeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The folder of a part, with its slash: "xl/workbook.xml" -> "xl/"; "" for one at the root.
std::string part_folder(const std::string& part);

// Relationship ids not yet used in a relationships part: "rId1", "rId2", ...
class RelIds {
 public:
  explicit RelIds(const pugi::xml_node& rels);
  std::string next();

 private:
  std::set<std::string> used_;
  int n_ = 0;
};

// Adds a relationship of the type whose last word is type_word to a .rels part's root.
pugi::xml_node add_relationship(pugi::xml_node rels, const std::string& id, const std::string& type_word,
                                const std::string& target);

}  // namespace xlsx
