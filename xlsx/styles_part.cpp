/*
 * Builds the styles part of a workbook. An existing styles XML is parsed, and its fonts, fills,
 * borders and cell xfs are indexed by their printed form. Each StyleTable entry asked for becomes
 * an xf whose font, fill, border and number format reuse an equal entry of the part when there is
 * one, or are appended otherwise. New entries are numbered after the existing ones, so every index
 * handed out matches a position in the written part. xml() returns the original text when nothing
 * was added, and otherwise a copy with the new entries appended and the counts set.
 */
#include "xlsx/detail/styles_part.h"

#include <cstdio>
#include <sstream>

#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"
#include "xlsx/detail/xml_writer.h"

namespace xlsx {
namespace {

// Codes with built-in ids in the spreadsheet format, mapped to those ids; they are never written
// as numFmt entries.
const std::map<std::string, uint32_t>& builtin_formats() {
  static const std::map<std::string, uint32_t> formats = {
      {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"0%", 9}, {"0.00%", 10}, {"@", 49}};
  return formats;
}

uint32_t count_children(const pugi::xml_node& n) {
  uint32_t count = 0;
  // Only element children count, not text or comments.
  for (auto c : n.children()) count += c.type() == pugi::node_element;
  return count;
}

std::string rgb(uint32_t colour) {
  char buf[16];
  // The alpha byte is always FF and the top byte of colour is dropped, so 0x00FF8000 gives
  // "FFFF8000".
  std::snprintf(buf, sizeof buf, "FF%06X", colour & 0xFFFFFF);
  return buf;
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
  // None has no name; callers write an empty edge for it.
  return nullptr;
}

void write_alignment(XmlWriter& x, const Alignment& a, const std::string& p) {
  x.start(p + "alignment");
  if (a.horizontal != HAlign::General) {
    // Center and Left have their own names; anything else prints as right.
    x.attribute("horizontal", a.horizontal == HAlign::Center ? "center" : a.horizontal == HAlign::Left ? "left" : "right");
  }
  if (a.vertical != VAlign::Bottom) x.attribute("vertical", a.vertical == VAlign::Center ? "center" : "top");
  // A negative rotation uses the format's range for downward text, so -45 is written as 135.
  if (a.rotation != 0) x.attribute("textRotation", a.rotation < 0 ? 90 - a.rotation : a.rotation);
  if (a.wrap) x.attribute("wrapText", "1");
  if (a.shrink_to_fit) x.attribute("shrinkToFit", "1");
  x.end();
}

std::string raw(const pugi::xml_node& n) {
  std::ostringstream out;
  // Printed raw, with no indentation or line breaks added, so equal elements give equal strings.
  n.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

// The XML an entry prints as once parsed, so that ours and the part's compare.
std::string canonical(const std::string& x) {
  pugi::xml_document d;
  // A round trip through pugixml makes our XmlWriter text print the way existing entries print, so
  // it can be looked up among their keys.
  load_within_budget(d, x, pugi::parse_default);
  return raw(d.first_child());
}

}  // namespace

StylesPart::StylesPart(const std::string& xml) : original_(xml) {
  parse_part(doc_, xml, "xl/styles.xml");
  const auto root = doc_.document_element();
  prefix_ = prefix_of(root);
  // Existing entries get indexes 0, 1, 2 and so on in document order, and each pool's base ends
  // one past the last, where new entries begin.
  index_existing(fonts_, child(root, "fonts"));
  index_existing(fills_, child(root, "fills"));
  index_existing(borders_, child(root, "borders"));
  index_existing(xfs_, child(root, "cellXfs"));
  for (auto f : child(root, "numFmts").children()) {
    const uint32_t id = f.attribute("numFmtId").as_uint();
    // next_format_id_ ends one past the highest custom id; a code listed twice keeps its first id.
    formats_.try_emplace(f.attribute("formatCode").value(), id);
    next_format_id_ = std::max<uint32_t>(next_format_id_, id + 1);
  }
}

void StylesPart::index_existing(Pool& pool, const pugi::xml_node& list) {
  for (auto c : list.children()) {
    if (c.type() != pugi::node_element) continue;
    // A duplicate keeps its first index, but base still counts it, so later indexes stay equal to
    // positions.
    pool.existing.try_emplace(raw(c), pool.base++);
  }
}

uint32_t StylesPart::intern(Pool& pool, const std::string& x) {
  // Our own text is looked up first, so a repeat skips the parse in canonical.
  if (const auto it = pool.ids.find(x); it != pool.ids.end()) return it->second;
  uint32_t id;
  if (const auto e = pool.existing.find(canonical(x)); e != pool.existing.end()) {
    id = e->second;
  } else {
    // New entries are numbered after the existing ones in the order they are first asked for. With
    // 3 fonts already in the part, the first new font is 3 and the next is 4.
    id = pool.base + static_cast<uint32_t>(pool.added.size());
    pool.added.push_back(x);
  }
  pool.ids.emplace(x, id);
  return id;
}

// A minimal styles part: one default font, the none and gray125 fills, one border with empty
// edges, and one cell xf. This is why fill with no colour and border with no lines can answer 0.
std::string StylesPart::new_workbook_xml() {
  std::string out;
  XmlWriter x(out);
  x.declaration().start("styleSheet").attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
  x.start("fonts").attribute("count", "1").start("font").start("sz").attribute("val", "11").end();
  x.start("name").attribute("val", "Calibri").end().start("family").attribute("val", "2").end().end().end();
  x.start("fills").attribute("count", "2");
  for (const char* pattern : {"none", "gray125"}) x.start("fill").start("patternFill").attribute("patternType", pattern).end().end();
  x.end();
  x.start("borders").attribute("count", "1").start("border");
  for (const char* edge : {"left", "right", "top", "bottom", "diagonal"}) x.start(edge).end();
  x.end().end();
  x.start("cellStyleXfs").attribute("count", "1").start("xf").attribute("numFmtId", "0").attribute("fontId", "0");
  x.attribute("fillId", "0").attribute("borderId", "0").end().end();
  x.start("cellXfs").attribute("count", "1").start("xf").attribute("numFmtId", "0").attribute("fontId", "0");
  x.attribute("fillId", "0").attribute("borderId", "0").attribute("xfId", "0").end().end();
  x.start("cellStyles").attribute("count", "1").start("cellStyle").attribute("name", "Normal").attribute("xfId", "0");
  x.attribute("builtinId", "0").end().end();
  x.start("dxfs").attribute("count", "0").end().start("tableStyles").attribute("count", "0").end();
  x.end();
  return out;
}

uint32_t StylesPart::font(const Font& f) {
  std::string out;
  XmlWriter x(out);
  x.start(prefix_ + "font");
  if (f.bold) x.start(prefix_ + "b").end();
  if (f.italic) x.start(prefix_ + "i").end();
  x.start(prefix_ + "sz").attribute("val", f.size).end();
  if (f.colour != kNoColour) x.start(prefix_ + "color").attribute("rgb", rgb(f.colour)).end();
  x.start(prefix_ + "name").attribute("val", f.name).end();
  x.end();
  return intern(fonts_, out);
}

uint32_t StylesPart::fill(uint32_t colour) {
  // No colour is fill 0, the first fill of the part.
  if (colour == kNoColour) return 0;
  std::string out;
  XmlWriter x(out);
  x.start(prefix_ + "fill").start(prefix_ + "patternFill").attribute("patternType", "solid");
  x.start(prefix_ + "fgColor").attribute("rgb", rgb(colour)).end();
  x.start(prefix_ + "bgColor").attribute("indexed", "64").end();
  x.end().end();
  return intern(fills_, out);
}

uint32_t StylesPart::border(const std::array<Line, 4>& b) {
  if (b == std::array<Line, 4>{}) return 0;
  std::string out;
  XmlWriter x(out);
  x.start(prefix_ + "border");
  // Edges are written left, right, top, bottom, while borders are stored by Edge as left, top,
  // right, bottom.
  for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}) {
    const char* tag = e == Edge::Left ? "left" : e == Edge::Right ? "right" : e == Edge::Top ? "top" : "bottom";
    x.start(prefix_ + tag);
    // An edge without a line is written as an empty element.
    if (const char* style = line_name(b[static_cast<int>(e)])) {
      x.attribute("style", style).start(prefix_ + "color").attribute("indexed", "64").end();
    }
    x.end();
  }
  x.start(prefix_ + "diagonal").end().end();
  return intern(borders_, out);
}

uint32_t StylesPart::number_format(const std::string& code) {
  // An empty code or General is format 0, and a built-in code maps to its fixed id. Any other code
  // gets the next free id once, along with a numFmt entry to be written.
  if (code.empty() || code == "General") return 0;
  if (auto b = builtin_formats().find(code); b != builtin_formats().end()) return b->second;
  auto [it, added] = formats_.try_emplace(code, next_format_id_);
  if (added) {
    std::string out;
    XmlWriter(out).start(prefix_ + "numFmt").attribute("numFmtId", next_format_id_++).attribute("formatCode", code).end();
    format_xml_.push_back(out);
  }
  return it->second;
}

uint32_t StylesPart::xf(const StyleTable& table, uint32_t style_id) {
  // The cache grows to the table's size the first time a larger id appears; -1 marks a style
  // without an xf yet. style_id must be below table.size().
  if (style_id >= xfs_by_style_.size()) xfs_by_style_.resize(table.size(), -1);
  if (xfs_by_style_[style_id] >= 0) return static_cast<uint32_t>(xfs_by_style_[style_id]);
  const Style& s = table.at(style_id);
  const uint32_t fmt = number_format(s.number_format);
  std::string out;
  XmlWriter x(out);
  x.start(prefix_ + "xf").attribute("numFmtId", fmt).attribute("fontId", font(s.font)).attribute("fillId", fill(s.fill));
  x.attribute("borderId", border(s.borders)).attribute("xfId", "0");
  if (fmt != 0) x.attribute("applyNumberFormat", "1");
  // applyFont is written on every xf; the other apply flags appear only where that property
  // differs from the default.
  x.attribute("applyFont", "1");
  if (s.fill != kNoColour) x.attribute("applyFill", "1");
  if (s.borders != std::array<Line, 4>{}) x.attribute("applyBorder", "1");
  if (!s.alignment.is_default()) x.attribute("applyAlignment", "1");
  if (s.quote_prefix) x.attribute("quotePrefix", "1");
  if (!s.alignment.is_default()) write_alignment(x, s.alignment, prefix_);
  x.end();
  // Two styles whose xf prints the same share one index.
  const uint32_t index = intern(xfs_, out);
  xfs_by_style_[style_id] = index;
  return index;
}

std::string StylesPart::xml() const {
  // With nothing new, the original bytes are returned untouched, not reprinted.
  if (!changed()) return original_;
  pugi::xml_document doc;
  // Works on a copy, so doc_ keeps only the original entries and each call appends the new ones
  // exactly once.
  doc.reset(doc_);
  auto root = doc.document_element();
  // Children must keep the schema's order: numFmts, fonts, fills, borders, cellStyleXfs, cellXfs, ...
  auto ensure = [&](const char* local, pugi::xml_node before) {
    auto n = child(root, local);
    if (!n) n = before ? root.insert_child_before((prefix_ + local).c_str(), before) : root.append_child((prefix_ + local).c_str());
    return n;
  };
  // Lists are ensured from the back: each missing one is inserted before the list that follows it,
  // so cellXfs goes before cellStyles, borders before cellStyleXfs (or cellXfs), and fonts before
  // fills.
  auto cell_xfs = ensure("cellXfs", child(root, "cellStyles"));
  auto borders = ensure("borders", child(root, "cellStyleXfs") ? child(root, "cellStyleXfs") : cell_xfs);
  auto fills = ensure("fills", borders);
  auto fonts = ensure("fonts", fills);
  auto append = [](pugi::xml_node parent, const std::vector<std::string>& items) {
    for (const auto& item : items) parent.append_buffer(item.data(), item.size());
    // The count is set from the actual number of element children. It is added only where
    // something was appended, but an existing count is refreshed even when nothing is new.
    if (!items.empty() || parent.attribute("count")) {
      auto count = parent.attribute("count");
      if (!count) count = parent.append_attribute("count");
      count.set_value(count_children(parent));
    }
  };
  // numFmts is made only when there are custom formats to write, and it goes before fonts.
  if (!format_xml_.empty()) append(ensure("numFmts", fonts), format_xml_);
  append(fonts, fonts_.added);
  append(fills, fills_.added);
  append(borders, borders_.added);
  append(cell_xfs, xfs_.added);
  return to_string(doc);
}

}  // namespace xlsx
