#pragma once
// Package relationships (the .rels parts): where a part's links point.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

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

}  // namespace xlsx
