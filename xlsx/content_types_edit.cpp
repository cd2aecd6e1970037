// The content types' edits when sheets come and go, and a styles part for a
// workbook that has none.
#include "xlsx/detail/workbook_parts.h"

#include <set>

#include "xlsx/package.h"
#include "xlsx/detail/relationships.h"
#include "xlsx/detail/xml_util.h"

namespace xlsx {
namespace {

constexpr const char* kWorksheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* kStylesType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

void add_override(pugi::xml_node types, const std::string& part, const char* content_type) {
  auto o = types.append_child("Override");
  o.append_attribute("PartName").set_value(("/" + part).c_str());
  o.append_attribute("ContentType").set_value(content_type);
}

}  // namespace

// Overrides of removed parts go, and those of the parts that come replace any
// left under the same name (part names compare without regard to case).
void WorkbookParts::update_content_types(const std::vector<FinalSheet>& order, const std::set<std::string>& removed) {
  auto types = types_.document_element();
  std::set<std::string> gone;
  for (const auto& p : removed) gone.insert(part_name_key(p));
  for (const auto& f : order) {
    if (f.original >= 0) continue;
    gone.insert(part_name_key(f.part));
    for (const auto& [part, type] : f.content_types) gone.insert(part_name_key(part));
  }
  for (auto o = types.first_child(); o;) {
    auto next = o.next_sibling();
    const std::string name = o.attribute("PartName").value();
    if (local_name(o) == "Override" && !name.empty() && gone.count(part_name_key(name.substr(1)))) types.remove_child(o);
    o = next;
  }
  for (const auto& f : order) {
    if (f.original >= 0) continue;
    add_override(types, f.part, kWorksheetType);
    for (const auto& [part, type] : f.content_types) add_override(types, part, type.c_str());
  }
}

// A workbook without a styles part gets one: the sheets' styles need it.
void WorkbookParts::add_styles_part() {
  RelIds rel_ids(rels_.document_element());
  add_relationship(rels_.document_element(), rel_ids.next(), "styles", styles_part_.substr(part_folder(workbook_part_).size()));
  add_override(types_.document_element(), styles_part_, kStylesType);
  has_styles_ = true;
}

}  // namespace xlsx
