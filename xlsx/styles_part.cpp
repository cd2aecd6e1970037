#include "xlsx/styles_part.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "xlsx/xml_text.h"
#include "xlsx/xml_util.h"

namespace xlsx {
namespace {

const std::map<std::string, uint32_t>& builtin_formats() {
  static const std::map<std::string, uint32_t> formats = {
      {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"0%", 9}, {"0.00%", 10}, {"@", 49}};
  return formats;
}

uint32_t count_children(const pugi::xml_node& n) {
  uint32_t count = 0;
  for (auto c : n.children()) count += c.type() == pugi::node_element;
  return count;
}

std::string rgb(uint32_t colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "FF%06X", colour & 0xFFFFFF);
  return buf;
}

std::string number(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

const char* line_name(Line l) {
  switch (l) {
    case Line::Thin: return "thin";
    case Line::Medium: return "medium";
    case Line::Thick: return "thick";
    case Line::Hair: return "hair";
    case Line::Dashed: return "dashed";
    case Line::Dotted: return "dotted";
    case Line::Double: return "double";
    case Line::None: break;
  }
  return nullptr;
}

std::string alignment_xml(const Alignment& a, const std::string& p) {
  std::string x = "<" + p + "alignment";
  if (a.horizontal != HAlign::General) {
    x += a.horizontal == HAlign::Center ? " horizontal=\"center\"" : a.horizontal == HAlign::Left ? " horizontal=\"left\"" : " horizontal=\"right\"";
  }
  if (a.vertical != VAlign::Bottom) x += a.vertical == VAlign::Center ? " vertical=\"center\"" : " vertical=\"top\"";
  if (a.rotation != 0) x += " textRotation=\"" + std::to_string(a.rotation < 0 ? 90 - a.rotation : a.rotation) + "\"";
  if (a.wrap) x += " wrapText=\"1\"";
  if (a.shrink_to_fit) x += " shrinkToFit=\"1\"";
  return x + "/>";
}

std::string raw(const pugi::xml_node& n) {
  std::ostringstream out;
  n.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

// The XML an entry prints as once parsed, so that ours and the part's compare.
std::string canonical(const std::string& x) {
  pugi::xml_document d;
  load_within_budget(d, x, pugi::parse_default);
  return raw(d.first_child());
}

}  // namespace

StylesPart::StylesPart(const std::string& xml) : original_(xml) {
  parse_part(doc_, xml, "xl/styles.xml");
  const auto root = doc_.document_element();
  prefix_ = prefix_of(root);
  index_existing(fonts_, child(root, "fonts"));
  index_existing(fills_, child(root, "fills"));
  index_existing(borders_, child(root, "borders"));
  index_existing(xfs_, child(root, "cellXfs"));
  for (auto f : child(root, "numFmts").children()) {
    const uint32_t id = f.attribute("numFmtId").as_uint();
    formats_.try_emplace(f.attribute("formatCode").value(), id);
    next_format_id_ = std::max<uint32_t>(next_format_id_, id + 1);
  }
}

void StylesPart::index_existing(Pool& pool, const pugi::xml_node& list) {
  for (auto c : list.children()) {
    if (c.type() != pugi::node_element) continue;
    pool.existing.try_emplace(raw(c), pool.base++);
  }
}

uint32_t StylesPart::intern(Pool& pool, const std::string& x) {
  if (const auto it = pool.ids.find(x); it != pool.ids.end()) return it->second;
  uint32_t id;
  if (const auto e = pool.existing.find(canonical(x)); e != pool.existing.end()) {
    id = e->second;
  } else {
    id = pool.base + static_cast<uint32_t>(pool.added.size());
    pool.added.push_back(x);
  }
  pool.ids.emplace(x, id);
  return id;
}

std::string StylesPart::new_workbook_xml() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
         R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
         R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
         R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
         R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
         R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
         R"(<dxfs count="0"/><tableStyles count="0"/></styleSheet>)";
}

uint32_t StylesPart::font(const Font& f) {
  std::string x = "<" + prefix_ + "font>";
  if (f.bold) x += "<" + prefix_ + "b/>";
  if (f.italic) x += "<" + prefix_ + "i/>";
  x += "<" + prefix_ + "sz val=\"" + number(f.size) + "\"/>";
  if (f.colour != kNoColour) x += "<" + prefix_ + "color rgb=\"" + rgb(f.colour) + "\"/>";
  x += "<" + prefix_ + "name val=\"";
  append_escaped(x, f.name);
  x += "\"/></" + prefix_ + "font>";
  return intern(fonts_, x);
}

uint32_t StylesPart::fill(uint32_t colour) {
  if (colour == kNoColour) return 0;
  const std::string x = "<" + prefix_ + "fill><" + prefix_ + "patternFill patternType=\"solid\"><" + prefix_ +
                        "fgColor rgb=\"" + rgb(colour) + "\"/><" + prefix_ + "bgColor indexed=\"64\"/></" + prefix_ +
                        "patternFill></" + prefix_ + "fill>";
  return intern(fills_, x);
}

uint32_t StylesPart::border(const std::array<Line, 4>& b) {
  if (b == std::array<Line, 4>{}) return 0;
  std::string x = "<" + prefix_ + "border>";
  for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}) {
    const char* tag = e == Edge::Left ? "left" : e == Edge::Right ? "right" : e == Edge::Top ? "top" : "bottom";
    const char* style = line_name(b[static_cast<int>(e)]);
    x += "<" + prefix_ + tag;
    x += style ? std::string(" style=\"") + style + "\"><" + prefix_ + "color indexed=\"64\"/></" + prefix_ + tag + ">"
               : std::string("/>");
  }
  x += "<" + prefix_ + "diagonal/></" + prefix_ + "border>";
  return intern(borders_, x);
}

uint32_t StylesPart::number_format(const std::string& code) {
  if (code.empty() || code == "General") return 0;
  if (auto b = builtin_formats().find(code); b != builtin_formats().end()) return b->second;
  auto [it, added] = formats_.try_emplace(code, next_format_id_);
  if (added) {
    std::string x = "<" + prefix_ + "numFmt numFmtId=\"" + std::to_string(next_format_id_++) + "\" formatCode=\"";
    append_escaped(x, code);
    format_xml_.push_back(x + "\"/>");
  }
  return it->second;
}

uint32_t StylesPart::xf(const StyleTable& table, uint32_t style_id) {
  if (style_id >= xfs_by_style_.size()) xfs_by_style_.resize(table.size(), -1);
  if (xfs_by_style_[style_id] >= 0) return static_cast<uint32_t>(xfs_by_style_[style_id]);
  const Style& s = table.at(style_id);
  const uint32_t fmt = number_format(s.number_format);
  std::string x = "<" + prefix_ + "xf numFmtId=\"" + std::to_string(fmt) + "\" fontId=\"" +
                  std::to_string(font(s.font)) + "\" fillId=\"" + std::to_string(fill(s.fill)) + "\" borderId=\"" +
                  std::to_string(border(s.borders)) + "\" xfId=\"0\"";
  if (fmt != 0) x += " applyNumberFormat=\"1\"";
  x += " applyFont=\"1\"";
  if (s.fill != kNoColour) x += " applyFill=\"1\"";
  if (s.borders != std::array<Line, 4>{}) x += " applyBorder=\"1\"";
  if (!s.alignment.is_default()) x += " applyAlignment=\"1\"";
  if (s.quote_prefix) x += " quotePrefix=\"1\"";
  x += s.alignment.is_default() ? "/>" : ">" + alignment_xml(s.alignment, prefix_) + "</" + prefix_ + "xf>";
  const uint32_t index = intern(xfs_, x);
  xfs_by_style_[style_id] = index;
  return index;
}

std::string StylesPart::xml() const {
  if (!changed()) return original_;
  pugi::xml_document doc;
  doc.reset(doc_);
  auto root = doc.document_element();
  // Children must keep the schema's order: numFmts, fonts, fills, borders, cellStyleXfs, cellXfs, ...
  auto ensure = [&](const char* local, pugi::xml_node before) {
    auto n = child(root, local);
    if (!n) n = before ? root.insert_child_before((prefix_ + local).c_str(), before) : root.append_child((prefix_ + local).c_str());
    return n;
  };
  auto cell_xfs = ensure("cellXfs", child(root, "cellStyles"));
  auto borders = ensure("borders", child(root, "cellStyleXfs") ? child(root, "cellStyleXfs") : cell_xfs);
  auto fills = ensure("fills", borders);
  auto fonts = ensure("fonts", fills);
  auto append = [](pugi::xml_node parent, const std::vector<std::string>& items) {
    for (const auto& item : items) parent.append_buffer(item.data(), item.size());
    if (!items.empty() || parent.attribute("count")) {
      auto count = parent.attribute("count");
      if (!count) count = parent.append_attribute("count");
      count.set_value(count_children(parent));
    }
  };
  if (!format_xml_.empty()) append(ensure("numFmts", fonts), format_xml_);
  append(fonts, fonts_.added);
  append(fills, fills_.added);
  append(borders, borders_.added);
  append(cell_xfs, xfs_.added);
  return to_string(doc);
}

}  // namespace xlsx
