// The document properties' edit when sheets come and go: their list of
// worksheet names.
#include "xlsx/detail/workbook_parts.h"

#include "xlsx/package.h"
#include "xlsx/detail/relationships.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"

namespace xlsx {

// The document properties' list of worksheet names, where it lists the ones
// the workbook had.
void WorkbookParts::update_app_properties(Package& pkg, const std::vector<FinalSheet>& order) {
  std::vector<std::string> old_names, new_names;
  for (const auto& s : sheets_) {
    if (s.kind == "worksheet") old_names.push_back(s.name);
  }
  for (const auto& f : order) {
    if (f.original < 0) new_names.push_back(f.name);
    else if (sheets_[f.original].kind == "worksheet") new_names.push_back(sheets_[f.original].name);
  }
  std::string part = "docProps/app.xml";
  for (const auto& r : read_relationships(pkg, "")) {
    if (type_word(r.type) == "extended-properties") part = resolve_target("", r.target);
  }
  if (!pkg.has(part)) return;
  pugi::xml_document doc;
  parse_part(doc, pkg.read(part), part);
  auto root = doc.document_element();
  auto pairs = child(child(root, "HeadingPairs"), "vector");
  auto titles = child(child(root, "TitlesOfParts"), "vector");
  if (!pairs || !titles) return;
  // The sheet names are one group of the titles; find it by its contents, since
  // the group's heading is in the language of whoever saved the file.
  std::vector<pugi::xml_node> variants, lpstrs;
  for (auto v : pairs.children()) variants.push_back(v);
  for (auto t : titles.children()) lpstrs.push_back(t);
  size_t first = 0;
  for (size_t g = 0; g + 1 < variants.size(); g += 2) {
    auto count_node = variants[g + 1].first_child();
    const size_t count = count_node.text().as_uint();
    bool match = count == old_names.size() && first + count <= lpstrs.size();
    for (size_t k = 0; match && k < count; ++k) match = old_names[k] == xstring_decoded(lpstrs[first + k].text().get());
    if (match) {
      count_node.text().set(static_cast<unsigned>(new_names.size()));
      const std::string tag = lpstrs.empty() ? prefix_of(titles) + "lpstr" : lpstrs.front().name();
      auto before = first + count < lpstrs.size() ? lpstrs[first + count] : pugi::xml_node();
      for (size_t k = 0; k < count; ++k) titles.remove_child(lpstrs[first + k]);
      for (const auto& name : new_names) {
        auto t = before ? titles.insert_child_before(tag.c_str(), before) : titles.append_child(tag.c_str());
        t.text().set(xstring_encoded(name).c_str());
      }
      size_t total = 0;
      for (auto t : titles.children()) total += t.type() == pugi::node_element;
      titles.attribute("size").set_value(static_cast<unsigned>(total));
      pkg.put(part, to_string(doc));
      return;
    }
    first += count;
  }
}

}  // namespace xlsx
