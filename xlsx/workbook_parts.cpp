#include "xlsx/detail/workbook_parts.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "xlsx/package.h"
#include "xlsx/detail/relationships.h"
#include "xlsx/detail/styles_part.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"
#include "xlsx/detail/xml_writer.h"
#include "platform/path_text.h"

namespace xlsx {
namespace {

constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kRelTypeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kWorksheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* kStylesType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

constexpr const char* kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// The parts a new workbook starts with.
std::string new_content_types() {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("Types").attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
  x.start("Default").attribute("Extension", "rels");
  x.attribute("ContentType", "application/vnd.openxmlformats-package.relationships+xml").end();
  x.start("Default").attribute("Extension", "xml").attribute("ContentType", "application/xml").end();
  x.start("Override").attribute("PartName", "/xl/workbook.xml");
  x.attribute("ContentType", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml").end();
  x.start("Override").attribute("PartName", "/docProps/app.xml");
  x.attribute("ContentType", "application/vnd.openxmlformats-officedocument.extended-properties+xml").end();
  x.end();
  return out;
}

std::string new_root_relationships() {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("Relationships").attribute("xmlns", kPackageRelNs);
  x.start("Relationship").attribute("Id", "rId1").attribute("Type", std::string(kRelTypeBase) + "officeDocument");
  x.attribute("Target", "xl/workbook.xml").end();
  x.start("Relationship").attribute("Id", "rId2").attribute("Type", std::string(kRelTypeBase) + "extended-properties");
  x.attribute("Target", "docProps/app.xml").end();
  x.end();
  return out;
}

std::string new_app_properties() {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("Properties");
  x.attribute("xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
  x.attribute("xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
  x.element("Application", "gamelog");
  x.start("HeadingPairs").start("vt:vector").attribute("size", "2").attribute("baseType", "variant");
  x.start("vt:variant").element("vt:lpstr", "Worksheets").end();
  x.start("vt:variant").element("vt:i4", 0).end();
  x.end().end();
  x.start("TitlesOfParts").start("vt:vector").attribute("size", "0").attribute("baseType", "lpstr").end().end();
  x.end();
  return out;
}

std::string new_workbook() {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("workbook").attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
  x.attribute("xmlns:r", kRelNs);
  x.start("bookViews").start("workbookView").attribute("activeTab", "0").end().end();
  x.start("sheets").end();
  x.end();
  return out;
}

std::string new_workbook_relationships() {
  std::string out;
  XmlWriter(out).declaration().start("Relationships").attribute("xmlns", kPackageRelNs).end();
  return out;
}

std::string dir_of(const std::string& part) {
  const auto slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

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

std::string rel_id_of(const pugi::xml_node& sheet) {
  for (auto a : sheet.attributes()) {
    const std::string_view name = a.name();
    if (name.size() > 3 && name.substr(name.size() - 3) == ":id") return a.value();
  }
  return {};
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

// Relationship ids not yet used in a relationships part: "rId1", "rId2", ...
class RelIds {
 public:
  explicit RelIds(const pugi::xml_node& rels) {
    for (auto r : rels.children()) used_.insert(r.attribute("Id").value());
  }
  std::string next() {
    std::string id;
    do {
      id = "rId" + std::to_string(++n_);
    } while (used_.count(id));
    used_.insert(id);
    return id;
  }

 private:
  std::set<std::string> used_;
  int n_ = 0;
};

pugi::xml_node add_relationship(pugi::xml_node rels, const std::string& id, const std::string& type_word,
                                const std::string& target) {
  auto r = rels.append_child("Relationship");
  r.append_attribute("Id").set_value(id.c_str());
  r.append_attribute("Type").set_value((std::string(kRelTypeBase) + type_word).c_str());
  r.append_attribute("Target").set_value(target.c_str());
  return r;
}

void add_override(pugi::xml_node types, const std::string& part, const char* content_type) {
  auto o = types.append_child("Override");
  o.append_attribute("PartName").set_value(("/" + part).c_str());
  o.append_attribute("ContentType").set_value(content_type);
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

// Every internal relationship target of the package, with the parts that point to it.
std::unordered_map<std::string, std::vector<std::string>> referrers(const Package& pkg) {
  std::unordered_map<std::string, std::vector<std::string>> by_target;
  for (const auto& name : pkg.parts()) {
    const auto at = name.find("_rels/");
    if (name.size() < 5 || name.substr(name.size() - 5) != ".rels" || at == std::string::npos) continue;
    const std::string source = name.substr(0, at) + name.substr(at + 6, name.size() - at - 11);
    for (const auto& r : read_relationships(pkg, source)) {
      if (!r.external) by_target[resolve_target(source, r.target)].push_back(source);
    }
  }
  return by_target;
}

// Removes the parts and those only they pointed to (drawings, comments, ...);
// returns all it removed.
std::set<std::string> remove_sheet_parts(Package& pkg, const std::vector<std::string>& parts) {
  std::set<std::string> removed;
  std::deque<std::string> queue(parts.begin(), parts.end());
  std::optional<std::unordered_map<std::string, std::vector<std::string>>> pointing;  // read once, when first needed
  auto referenced_elsewhere = [&](const std::string& target) {
    if (!pointing) pointing = referrers(pkg);
    const auto it = pointing->find(target);
    if (it == pointing->end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const std::string& source) { return !removed.count(source); });
  };
  while (!queue.empty()) {
    const std::string part = queue.front();
    queue.pop_front();
    if (removed.count(part) || !pkg.has(part)) continue;
    const auto links = read_relationships(pkg, part);
    removed.insert(part);
    pkg.remove(part);
    if (pkg.has(rels_part_of(part))) {
      removed.insert(rels_part_of(part));
      pkg.remove(rels_part_of(part));
    }
    for (const auto& r : links) {
      const std::string target = resolve_target(part, r.target);
      if (!r.external && !referenced_elsewhere(target)) queue.push_back(target);
    }
  }
  return removed;
}

}  // namespace

WorkbookParts WorkbookParts::fresh() {
  WorkbookParts p;
  parse_part(p.workbook_, new_workbook(), "xl/workbook.xml");
  parse_part(p.rels_, new_workbook_relationships(), "xl/_rels/workbook.xml.rels");
  parse_part(p.types_, new_content_types(), "[Content_Types].xml");
  p.styles_xml_ = StylesPart::new_workbook_xml();
  return p;
}

namespace {

constexpr std::string_view kStrictMain = "http://purl.oclc.org/ooxml/spreadsheetml/main";

// A workbook part we could not patch faithfully is refused before anything is touched.
void refuse_unwritable(const Package& pkg, const pugi::xml_node& root, const std::string& part) {
  const std::string book = platform::utf8_of(pkg.path());
  if (local_name(root) != "workbook") throw WorkbookError(book + ": part " + part + " is not a workbook part");
  for (auto a : root.attributes()) {
    if (std::string_view(a.name()).rfind("xmlns", 0) == 0 && a.value() == kStrictMain) {
      throw WorkbookError(book + ": is saved in the Strict form of the format, which cannot be written; save it "
                                 "as an ordinary .xlsx workbook in your spreadsheet program first");
    }
  }
  if (!child(root, "sheets")) throw WorkbookError(book + ": part " + part + " has no sheet list");
  const auto lock = child(root, "workbookProtection").attribute("lockStructure").value();
  if (std::string_view(lock) == "1" || std::string_view(lock) == "true") {
    throw WorkbookError(book + ": its structure is protected; unprotect the workbook in your spreadsheet program first");
  }
}

}  // namespace

WorkbookParts WorkbookParts::read(const Package& pkg) {
  WorkbookParts p;
  for (const auto& r : read_relationships(pkg, "")) {
    if (type_word(r.type) == "officeDocument") p.workbook_part_ = resolve_target("", r.target);
  }
  parse_part(p.workbook_, pkg.read(p.workbook_part_), p.workbook_part_);
  refuse_unwritable(pkg, p.workbook_.document_element(), p.workbook_part_);
  const std::string rels_part = rels_part_of(p.workbook_part_);
  parse_part(p.rels_, pkg.read(rels_part), rels_part);
  parse_part(p.types_, pkg.read("[Content_Types].xml"), "[Content_Types].xml");
  const auto rels = relationships_in(p.rels_);
  for (const auto& r : rels) {
    if (type_word(r.type) == "styles") {
      p.styles_part_ = resolve_target(p.workbook_part_, r.target);
      p.has_styles_ = pkg.has(p.styles_part_);
    }
  }
  p.styles_xml_ = p.has_styles_ ? pkg.read(p.styles_part_) : StylesPart::new_workbook_xml();
  std::unordered_map<std::string_view, const Relationship*> by_id;  // the first of a repeated id counts
  for (const auto& r : rels) by_id.try_emplace(r.id, &r);
  for (auto s : child(p.workbook_.document_element(), "sheets").children()) {
    if (local_name(s) != "sheet") continue;
    if (!*s.attribute("name").value()) {
      throw WorkbookError(platform::utf8_of(pkg.path()) + ": a sheet of its sheet list has no name; the workbook is damaged");
    }
    const std::string id = rel_id_of(s);
    const auto found = by_id.find(id);
    if (found == by_id.end()) throw WorkbookError(platform::utf8_of(pkg.path()) + ": sheet '" + s.attribute("name").value() + "' has no part");
    const Relationship* rel = found->second;
    const std::string part = resolve_target(p.workbook_part_, rel->target);
    if (!pkg.has(part)) {
      throw WorkbookError(platform::utf8_of(pkg.path()) + ": sheet '" + s.attribute("name").value() + "' lists part " + part +
                          ", which is missing; the workbook is damaged");
    }
    p.sheets_.push_back({xstring_decoded(s.attribute("name").value()), part, type_word(rel->type)});
    p.sheet_rel_ids_.push_back(id);
  }
  return p;
}

std::vector<std::pair<std::string, std::string>> WorkbookParts::defined_names() const {
  std::vector<std::pair<std::string, std::string>> names;
  for (auto n : child(workbook_.document_element(), "definedNames").children()) {
    if (local_name(n) == "definedName") names.emplace_back(n.attribute("name").value(), n.text().get());
  }
  return names;
}

int WorkbookParts::active_tab() const {
  const auto view = child(child(workbook_.document_element(), "bookViews"), "workbookView");
  return view.attribute("activeTab").as_int(0);
}

void WorkbookParts::write(Package& pkg, const std::vector<FinalSheet>& order, const std::string& styles_xml,
                          int active_tab, bool is_new) {
  const SheetMoves moves = moves_of(order);
  const std::set<std::string> removed = remove_deleted_sheets(pkg, moves);
  write_sheet_list(order);
  update_defined_names(order, moves);
  update_book_views(active_tab, moves);
  update_content_types(order, removed);
  const bool styles_missing = !has_styles_;
  if (styles_missing) add_styles_part();
  if (is_new) {
    pkg.put("_rels/.rels", new_root_relationships());
    pkg.put("docProps/app.xml", new_app_properties());
  }
  update_app_properties(pkg, order);
  pkg.put(workbook_part_, to_string(workbook_));
  pkg.put(rels_part_of(workbook_part_), to_string(rels_));
  pkg.put("[Content_Types].xml", to_string(types_));
  if (styles_xml != styles_xml_ || styles_missing) pkg.put(styles_part_, styles_xml);
}

WorkbookParts::SheetMoves WorkbookParts::moves_of(const std::vector<FinalSheet>& order) const {
  SheetMoves m{std::vector<int>(sheets_.size(), -1), std::vector<bool>(sheets_.size(), false)};
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& f = order[i];
    if (f.original >= 0) m.kept[f.original] = true;
    const int from = f.original >= 0 ? f.original : f.replaces;
    if (from >= 0) m.new_position[from] = static_cast<int>(i);
  }
  return m;
}

// The parts of the sheets that go, what only they pointed to, their
// relationships, and the calculation chain, which lists their cells (the
// spreadsheet rebuilds it); returns the parts removed.
std::set<std::string> WorkbookParts::remove_deleted_sheets(Package& pkg, const SheetMoves& moves) {
  std::vector<std::string> deleted_parts;
  std::set<std::string> deleted_ids;
  for (size_t p = 0; p < sheets_.size(); ++p) {
    if (!moves.kept[p]) {
      deleted_parts.push_back(sheets_[p].part);
      deleted_ids.insert(sheet_rel_ids_[p]);
    }
  }
  std::set<std::string> removed;
  if (deleted_parts.empty()) return removed;
  auto rels = rels_.document_element();
  for (auto r = rels.first_child(); r;) {
    auto next = r.next_sibling();
    if (deleted_ids.count(r.attribute("Id").value())) {
      rels.remove_child(r);
    } else if (type_word(r.attribute("Type").value()) == "calcChain") {
      const std::string part = resolve_target(workbook_part_, r.attribute("Target").value());
      pkg.remove(part);
      removed.insert(part);
      rels.remove_child(r);
    }
    r = next;
  }
  removed.merge(remove_sheet_parts(pkg, deleted_parts));
  return removed;
}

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
  const std::string dir = dir_of(workbook_part_);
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
  add_relationship(rels_.document_element(), rel_ids.next(), "styles", styles_part_.substr(dir_of(workbook_part_).size()));
  add_override(types_.document_element(), styles_part_, kStylesType);
  has_styles_ = true;
}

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
