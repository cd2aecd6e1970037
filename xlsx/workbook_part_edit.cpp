// The workbook part's edits when sheets come and go: the sheet list, the
// defined names, the book views.
#include "xlsx/detail/workbook_parts.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "xlsx/detail/relationships.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"

namespace xlsx {
namespace {

// The prefix the root binds to the relationships namespace, for the new
// sheets' ids, unless the sheet list binds it to something else; nothing
// when there is none (each new sheet then declares the namespace itself).
std::optional<std::string> rel_prefix(const pugi::xml_node& root, const pugi::xml_node& sheets) {
  for (auto a : root.attributes()) {
    const std::string_view name = a.name();
    if (name.rfind("xmlns:", 0) == 0 && std::string_view(a.value()) == kRelNs && !sheets.attribute(a.name())) {
      return std::string(name.substr(6));
    }
  }
  return std::nullopt;
}

// Formulas elsewhere that read a replaced sheet hold results of its old
// contents: the spreadsheet recalculates everything when it next opens the
// workbook. calcPr stands after the sheet list and the names.
void recalculate_on_load(pugi::xml_node root, const std::string& prefix) {
  auto calc = child(root, "calcPr");
  if (!calc) {
    pugi::xml_node after;
    for (const char* name : {"sheets", "functionGroups", "externalReferences", "definedNames"}) {
      if (auto n = child(root, name)) after = n;
    }
    calc = root.insert_child_after((prefix + "calcPr").c_str(), after);
  }
  auto full = calc.attribute("fullCalcOnLoad");
  if (!full) full = calc.append_attribute("fullCalcOnLoad");
  full.set_value("1");
}

// A sheet-level name (name, of the sheet at position, its range), in the
// defined names made when there were none; those names, as they now are.
pugi::xml_node add_sheet_name(pugi::xml_node root, pugi::xml_node names, const std::string& prefix, const char* name,
                              size_t position, const std::string& sheet, const std::string& range) {
  if (!names) {  // after the sheet list, the function groups and the external references
    pugi::xml_node after;
    for (const char* before : {"sheets", "functionGroups", "externalReferences"}) {
      if (auto n = child(root, before)) after = n;
    }
    names = root.insert_child_after((prefix + "definedNames").c_str(), after);
  }
  std::string quoted = "'";
  for (char c : sheet) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  auto n = names.append_child((prefix + "definedName").c_str());
  n.append_attribute("name").set_value(name);
  n.append_attribute("localSheetId").set_value(static_cast<unsigned>(position));
  n.text().set((quoted + "'!" + range).c_str());
  return names;
}

// The sheet-level names of the new sheets' print area and print titles:
// 'Name'!$A$1:$AL$57, 'Name'!$1:$3.
void add_print_names(pugi::xml_node root, const std::string& prefix, const std::vector<FinalSheet>& order) {
  pugi::xml_node names = child(root, "definedNames");
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& f = order[i];
    if (f.original >= 0) continue;
    for (const auto& [name, range] : {std::pair{"_xlnm.Print_Area", &f.print_area}, std::pair{"_xlnm.Print_Titles", &f.print_titles}}) {
      if (!range->empty()) names = add_sheet_name(root, names, prefix, name, i, f.name, *range);
    }
  }
}

// New sheets' ids: one past the highest, as the spreadsheet programs number
// them, or the lowest free one once that would pass the largest id there is.
class SheetIds {
 public:
  void use(uint32_t id) { used_.insert(id); }
  uint32_t next() {
    const uint32_t top = used_.empty() ? 0 : *used_.rbegin();
    uint32_t id = top + 1;
    if (top == std::numeric_limits<uint32_t>::max()) {
      for (id = 1; used_.count(id); ++id) {
      }
    }
    used_.insert(id);
    return id;
  }

 private:
  std::set<uint32_t> used_;
};

}  // namespace

// The sheet list in its final order: kept sheets as they were, new ones with
// a relationship, a sheet id and (for one that replaces a hidden sheet) its state.
void WorkbookParts::write_sheet_list(const std::vector<FinalSheet>& order) {
  auto root = workbook_.document_element();
  const std::string prefix = prefix_of(root);
  auto rels = rels_.document_element();
  auto old_sheets = child(root, "sheets");
  SheetIds sheet_ids;
  std::vector<pugi::xml_node> originals;
  for (auto s : old_sheets.children()) {
    sheet_ids.use(s.attribute("sheetId").as_uint());
    if (local_name(s) == "sheet") originals.push_back(s);
  }
  auto sheets = root.insert_child_before((prefix + "sheets").c_str(), old_sheets);
  for (auto a : old_sheets.attributes()) sheets.append_copy(a);  // namespaces it declares, above all
  const auto r_prefix = rel_prefix(root, old_sheets);
  RelIds rel_ids(rels);
  const std::string dir = part_folder(workbook_part_);
  for (const auto& f : order) {
    if (f.original >= 0) {
      sheets.append_copy(originals[f.original]);
      continue;
    }
    const std::string id = rel_ids.next();
    const std::string target = f.part.rfind(dir, 0) == 0 ? f.part.substr(dir.size()) : "/" + f.part;
    add_relationship(rels, id, "worksheet", target);
    auto s = sheets.append_child((prefix + "sheet").c_str());
    s.append_attribute("name").set_value(xstring_encoded(f.name).c_str());
    s.append_attribute("sheetId").set_value(sheet_ids.next());
    // A sheet hidden (or very hidden) by the user stays so when it is replaced.
    if (f.replaces >= 0) {
      if (auto state = originals[f.replaces].attribute("state")) s.append_copy(state);
    }
    if (!r_prefix) s.append_attribute("xmlns:r").set_value(kRelNs);
    s.append_attribute(((r_prefix ? *r_prefix : "r") + ":id").c_str()).set_value(id.c_str());
  }
  root.remove_child(old_sheets);
}

// Names that belong to one sheet follow it; those of a deleted sheet go with
// it, and so do the built-in ones of a replaced sheet (its print area, print
// titles, filter range), which describe the old contents. The new sheets'
// print areas and print titles are added, and a workbook whose sheets were
// replaced is recalculated when next opened.
void WorkbookParts::update_defined_names(const std::vector<FinalSheet>& order, const SheetMoves& moves) {
  auto root = workbook_.document_element();
  const std::string prefix = prefix_of(root);
  const int old_count = static_cast<int>(sheets_.size());
  if (auto names = child(root, "definedNames")) {
    for (auto n = names.first_child(); n;) {
      auto next = n.next_sibling();
      if (auto local = n.attribute("localSheetId")) {
        const int old = local.as_int(-1);
        const int now = old >= 0 && old < old_count ? moves.new_position[old] : -1;
        const bool built_in = std::string_view(n.attribute("name").value()).rfind("_xlnm.", 0) == 0;
        if (now < 0 || (built_in && !moves.kept[old])) {
          names.remove_child(n);
        } else {
          local.set_value(now);
        }
      }
      n = next;
    }
    if (!names.first_child()) root.remove_child(names);
  }
  add_print_names(root, prefix, order);
  const bool replaced = std::any_of(order.begin(), order.end(), [](const FinalSheet& f) { return f.replaces >= 0; });
  if (replaced) recalculate_on_load(root, prefix);
}

// The active tab, and the first tab shown where it moved.
void WorkbookParts::update_book_views(int active_tab, const SheetMoves& moves) {
  const int old_count = static_cast<int>(sheets_.size());
  for (auto view : child(workbook_.document_element(), "bookViews").children()) {
    if (view.attribute("activeTab") || active_tab != 0) {
      auto a = view.attribute("activeTab");
      if (!a) a = view.append_attribute("activeTab");
      a.set_value(active_tab);
    }
    if (auto first = view.attribute("firstSheet")) {
      const int old = first.as_int(0);
      first.set_value(old >= 0 && old < old_count && moves.new_position[old] >= 0 ? moves.new_position[old] : 0);
    }
  }
}

}  // namespace xlsx
