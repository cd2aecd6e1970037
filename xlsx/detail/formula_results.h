#pragma once
// Formulas elsewhere in a workbook that read a sheet being replaced hold the
// results of its old contents. Readers that do not recalculate (LibreOffice
// by default, and every reader of the stored results) would show those; a
// formula without a stored result is computed by all of them. So the results
// of the formulas that may depend on a replaced sheet are dropped.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xlsx {

// What changed: sheets by their names' case-free key (sheet_name_key), and the
// defined names (ASCII lower case) whose formulas read such sheets.
struct ChangedSheets {
  std::set<std::string> sheets;
  std::set<std::string> names;
  std::vector<std::string> sheet_names;  // the sheets' names as they are spelt, for the byte search

  void add_sheet(std::string_view name);
  // Adds the defined names (name, formula) whose formulas read a changed sheet.
  void add_names_reading(const std::vector<std::pair<std::string, std::string>>& defined);
};

// Whether a formula (as its cell holds it, "SUM('Doe, J'!D4:D9)") refers to a
// changed sheet, directly, in a 3-D reference or through a defined name.
bool formula_reads(std::string_view formula, const ChangedSheets& changed);

// A sheet's XML without the stored result of any of its formulas, when one of
// them reads a changed sheet: then every result on the sheet may be stale,
// through the formulas that read that formula's cell. Nothing when none does.
std::optional<std::string> without_stale_results(std::string_view sheet_xml, const ChangedSheets& changed);

// Whether a sheet's XML has formulas at all (a byte search).
bool has_formulas(std::string_view sheet_xml);

// Whether any of the changed sheets' or names' names stands in a sheet's XML,
// without regard to ASCII case (a byte search: false only when no formula
// can read a changed sheet).
bool mentions_changed(std::string_view sheet_xml, const ChangedSheets& changed);

// The comment of the zip entry of a sheet written by us, which holds no
// formulas, so that a later save need not read it to know. It names the
// part's checksum: a part changed since by a program that kept the comment
// is not taken for ours.
std::string formula_free_mark(uint32_t crc);

}  // namespace xlsx
