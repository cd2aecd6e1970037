#pragma once
// xl/styles.xml: the workbook's own formats stay where they are; the styles of
// the sheets we write are appended after them, so existing indexes never move,
// unless an identical entry is there already (as after an earlier run).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "xlsx/style.h"

namespace xlsx {

class StylesPart {
 public:
  // The styles part as found in the workbook (or a new workbook's).
  explicit StylesPart(const std::string& xml);

  // The cellXfs index of a style of the table, registering it when new.
  uint32_t xf(const StyleTable& table, uint32_t style_id);

  // The patched part; unchanged text when nothing was registered.
  std::string xml() const;
  bool changed() const { return !xfs_.added.empty(); }

  // The styles part of a new workbook: Calibri 11 and nothing else.
  static std::string new_workbook_xml();

 private:
  // Entries of one list (fonts, fills, borders, cell formats): those of the
  // part as found, by their canonical XML, and those we append.
  struct Pool {
    uint32_t base = 0;                          // entries the part had
    std::map<std::string, uint32_t> existing;   // canonical XML -> index, the first of equals
    std::map<std::string, uint32_t> ids;        // our XML -> index
    std::vector<std::string> added;
  };
  void index_existing(Pool& pool, const pugi::xml_node& list);
  // An identical entry's index, the one already there if there is one.
  uint32_t intern(Pool& pool, const std::string& x);

  uint32_t font(const Font& f);
  uint32_t fill(uint32_t rgb);
  uint32_t border(const std::array<Line, 4>& b);
  uint32_t number_format(const std::string& code);

  pugi::xml_document doc_;
  std::string original_;
  std::string prefix_;
  Pool fonts_, fills_, borders_, xfs_;
  uint32_t next_format_id_ = 164;
  std::map<std::string, uint32_t> formats_;  // format code -> id, the part's and ours
  std::vector<std::string> format_xml_;
  std::vector<int64_t> xfs_by_style_;  // style id -> xf, -1 when not yet registered
};

}  // namespace xlsx
