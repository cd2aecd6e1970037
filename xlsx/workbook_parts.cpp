/*
 * Builds, reads and writes the workbook-level parts of a package. fresh() parses minimal XML for a
 * new workbook, while read() follows the root relationships to the workbook part, refuses forms it
 * cannot patch, and loads that part's relationships, the content types and the styles. It also
 * resolves each sheet of the sheet list to its part, recording names, parts and relationship ids
 * in parallel vectors indexed by sheet position. write() turns the final order into SheetMoves,
 * removes the deleted sheets' parts and relationships first, then rewrites the sheet list, names,
 * views, content types and app properties, and puts each part back into the package.
 */
#include "xlsx/detail/workbook_parts.h"

#include <set>
#include <string_view>
#include <unordered_map>

#include "xlsx/package.h"
#include "xlsx/detail/part_graph.h"
#include "xlsx/detail/relationships.h"
#include "xlsx/detail/styles_part.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"
#include "xlsx/detail/xml_writer.h"
#include "platform/path_text.h"

namespace xlsx {
namespace {

// The parts a new workbook starts with.
std::string new_content_types() {
  // Only the rels and xml defaults and the workbook and app-properties overrides are listed;
  // sheets and styles are not.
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

// rId1 points to the workbook and rId2 to the app properties; write puts this only for a new
// workbook.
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

// Starts with a heading of zero worksheets and no titles; write calls update_app_properties after
// putting it.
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

// One view with tab 0 active and an empty sheet list.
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

// Takes the first attribute whose name ends in ":id", whatever its prefix ("r:id", "x:id"); a bare
// ":id" is skipped by the length test. Returns "" when none matches, and read then reports that
// the sheet has no part.
std::string rel_id_of(const pugi::xml_node& sheet) {
  for (auto a : sheet.attributes()) {
    const std::string_view name = a.name();
    if (name.size() > 3 && name.substr(name.size() - 3) == ":id") return a.value();
  }
  return {};
}

}  // namespace

WorkbookParts WorkbookParts::fresh() {
  WorkbookParts p;
  parse_part(p.workbook_, new_workbook(), "xl/workbook.xml");
  parse_part(p.rels_, new_workbook_relationships(), "xl/_rels/workbook.xml.rels");
  parse_part(p.types_, new_content_types(), "[Content_Types].xml");
  // The styles text comes from StylesPart, not from the parsed parts.
  p.styles_xml_ = StylesPart::new_workbook_xml();
  return p;
}

namespace {

constexpr std::string_view kStrictMain = "http://purl.oclc.org/ooxml/spreadsheetml/main";

// A workbook part we could not patch faithfully is refused before anything is touched.
void refuse_unwritable(const Package& pkg, const pugi::xml_node& root, const std::string& part) {
  // Checks run in order: the root element's name, a Strict namespace on any xmlns attribute, the
  // sheet list, then structure protection.
  const std::string book = platform::utf8_of(pkg.path());
  if (local_name(root) != "workbook") throw WorkbookError(book + ": part " + part + " is not a workbook part");
  for (auto a : root.attributes()) {
    if (std::string_view(a.name()).rfind("xmlns", 0) == 0 && a.value() == kStrictMain) {
      throw WorkbookError(book + ": is saved in the Strict form of the format, which cannot be written; save it "
                                 "as an ordinary .xlsx workbook in your spreadsheet program first");
    }
  }
  if (!child(root, "sheets")) throw WorkbookError(book + ": part " + part + " has no sheet list");
  // With no workbookProtection, pugixml gives an empty attribute whose value is "", which passes.
  const auto lock = child(root, "workbookProtection").attribute("lockStructure").value();
  if (std::string_view(lock) == "1" || std::string_view(lock) == "true") {
    throw WorkbookError(book + ": its structure is protected; unprotect the workbook in your spreadsheet program first");
  }
}

}  // namespace

WorkbookParts WorkbookParts::read(const Package& pkg) {
  WorkbookParts p;
  for (const auto& r : read_relationships(pkg, "")) {
    // When several officeDocument relationships exist, the last one wins.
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
      // A styles relationship whose part is missing leaves has_styles_ false, so new styles are
      // used below and write adds the part. The last styles relationship wins.
      p.has_styles_ = pkg.has(p.styles_part_);
    }
  }
  p.styles_xml_ = p.has_styles_ ? pkg.read(p.styles_part_) : StylesPart::new_workbook_xml();
  // try_emplace keeps the first relationship of a repeated id.
  std::unordered_map<std::string_view, const Relationship*> by_id;  // the first of a repeated id counts
  for (const auto& r : rels) by_id.try_emplace(r.id, &r);
  // Only "sheet" children are read, and each check throws before anything is recorded for that
  // sheet. sheets_ and sheet_rel_ids_ grow together, so index p of one matches index p of the
  // other in moves_of and remove_deleted_sheets.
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
    // The name and formula text are returned as stored, without decoding.
    if (local_name(n) == "definedName") names.emplace_back(n.attribute("name").value(), n.text().get());
  }
  return names;
}

int WorkbookParts::active_tab() const {
  const auto view = child(child(workbook_.document_element(), "bookViews"), "workbookView");
  // Reads the first workbookView only; when there is no view or no attribute, tab 0 is returned.
  return view.attribute("activeTab").as_int(0);
}

void WorkbookParts::write(Package& pkg, const std::vector<FinalSheet>& order, const std::string& styles_xml,
                          int active_tab, bool is_new) {
  // Moves are worked out before anything changes, from the sheet positions read.
  const SheetMoves moves = moves_of(order);
  // Removal comes before write_sheet_list, so the deleted sheets' relationships are gone before
  // new ones are numbered.
  const std::set<std::string> removed = remove_deleted_sheets(pkg, moves);
  write_sheet_list(order);
  update_defined_names(order, moves);
  update_book_views(active_tab, moves);
  update_content_types(order, removed);
  // Captured before add_styles_part; the styles part is then written when the text changed or when
  // the part had to be added.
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
  // new_position maps each old sheet to its final position (-1 when it goes), and kept marks
  // sheets carried over as they were. Three old sheets with the order [original 2, new replacing
  // 0, new] give new_position [1,-1,0] and kept [false,false,true]: sheet 0's own names move to
  // position 1, and sheets 0 and 1 are deleted.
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
  // A replaced sheet is not kept, so its old part is deleted here too.
  std::vector<std::string> deleted_parts;
  std::set<std::string> deleted_ids;
  for (size_t p = 0; p < sheets_.size(); ++p) {
    if (!moves.kept[p]) {
      deleted_parts.push_back(sheets_[p].part);
      deleted_ids.insert(sheet_rel_ids_[p]);
    }
  }
  std::set<std::string> removed;
  // With nothing deleted, even the calculation chain stays.
  if (deleted_parts.empty()) return removed;
  auto rels = rels_.document_element();
  for (auto r = rels.first_child(); r;) {
    // next is taken before the node may be removed.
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
  // The sheets' own parts and what only they pointed to join the calculation chain in the set
  // returned to update_content_types.
  removed.merge(remove_sheet_parts(pkg, deleted_parts));
  return removed;
}

}  // namespace xlsx
