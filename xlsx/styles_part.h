#pragma once
// xl/styles.xml: the workbook's own formats stay where they are; the styles of
// the sheets we write are appended after them, so existing indexes never move.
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
  bool changed() const { return !xf_xml_.empty(); }

  // The styles part of a new workbook: Calibri 11 and nothing else.
  static std::string new_workbook_xml();

 private:
  uint32_t font(const Font& f);
  uint32_t fill(uint32_t rgb);
  uint32_t border(const std::array<Line, 4>& b);
  uint32_t number_format(const std::string& code);

  pugi::xml_document doc_;
  std::string original_;
  std::string prefix_;
  uint32_t base_fonts_ = 0, base_fills_ = 0, base_borders_ = 0, base_xfs_ = 0;
  uint32_t next_format_id_ = 164;
  std::map<std::string, uint32_t> fonts_, fills_, borders_, formats_;
  std::vector<std::string> font_xml_, fill_xml_, border_xml_, format_xml_, xf_xml_;
  std::vector<int64_t> xfs_by_style_;  // style id -> xf, -1 when not yet registered
};

}  // namespace xlsx
