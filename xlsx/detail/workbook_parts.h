#pragma once
// The workbook-level parts that change when sheets are added, replaced or
// deleted: the workbook part and its relationships, the content types, the
// document properties' sheet list and the calculation chain. Read, written
// and the sheets' moves worked out in workbook_parts.cpp; each part's edits
// in a file of its own (workbook_part_edit, content_types_edit,
// app_properties_edit); what goes with a removed sheet in part_graph.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace xlsx {

class Package;

struct SheetRef {
  std::string name;
  std::string part;  // e.g. "xl/worksheets/sheet1.xml"
  std::string kind;  // "worksheet", "chartsheet", ...
};

// A sheet of the saved workbook, in final order.
struct FinalSheet {
  int original = -1;  // position of a kept sheet in the opened workbook, or -1 for a new one
  int replaces = -1;  // for a new sheet: position of the sheet it took the place of, or -1
  std::string name{};   // new sheets only
  std::string part{};   // new sheets only
  std::string print_titles{};  // new sheets only: the rows repeated on every printed page ("$1:$3"), or ""
  std::string print_area{};    // new sheets only: the cells printed ("$A$1:$AL$57"), or "" for all
  std::vector<std::pair<std::string, std::string>> content_types{};  // new sheets only: their own parts' (part, type)
};

class WorkbookParts {
 public:
  static WorkbookParts read(const Package& pkg);
  static WorkbookParts fresh();

  const std::vector<SheetRef>& sheets() const { return sheets_; }
  int active_tab() const;
  const std::string& styles_xml() const { return styles_xml_; }
  // The workbook's defined names: each name and its formula.
  std::vector<std::pair<std::string, std::string>> defined_names() const;

  // Writes the patched parts into pkg and removes the deleted sheets' parts.
  void write(Package& pkg, const std::vector<FinalSheet>& order, const std::string& styles_xml, int active_tab,
             bool is_new);

 private:
  // Where each sheet of the opened workbook went.
  struct SheetMoves {
    std::vector<int> new_position;  // by old position: where it (or the sheet replacing it) stands now, or -1
    std::vector<bool> kept;         // by old position: it stays as it is
  };
  SheetMoves moves_of(const std::vector<FinalSheet>& order) const;
  std::set<std::string> remove_deleted_sheets(Package& pkg, const SheetMoves& moves);
  void write_sheet_list(const std::vector<FinalSheet>& order);
  void update_defined_names(const std::vector<FinalSheet>& order, const SheetMoves& moves);
  void update_book_views(int active_tab, const SheetMoves& moves);
  void update_content_types(const std::vector<FinalSheet>& order, const std::set<std::string>& removed);
  void add_styles_part();
  void update_app_properties(Package& pkg, const std::vector<FinalSheet>& order);

  std::string workbook_part_ = "xl/workbook.xml";
  std::string styles_part_ = "xl/styles.xml";
  bool has_styles_ = false;
  pugi::xml_document workbook_, rels_, types_;
  std::vector<SheetRef> sheets_;
  std::vector<std::string> sheet_rel_ids_;
  std::string styles_xml_;
};

}  // namespace xlsx
