/*
 * Gives each distinct Style a number, and works out what a StyleChange makes of a numbered style.
 * intern adds a style only when no equal one is known. changed memoizes each (style, change) pair,
 * so a change repeated across sheets is applied once. Both return indexes into styles_. The border
 * helpers fold a range's line style and weight settings into the single Line value that each edge
 * keeps.
 */
#include "xlsx/style.h"

#include <functional>
#include <stdexcept>

namespace xlsx {

// The default Style is interned first, so it is number 0.
StyleTable::StyleTable() { intern(Style{}); }

size_t StyleTable::Hash::operator()(const Style& s) const {
  size_t h = std::hash<std::string>{}(s.number_format);
  // Each field's hash is mixed into h. Equal styles hash equal, as unordered_map needs alongside
  // operator==.
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>{}(s.font.name));
  mix(std::hash<double>{}(s.font.size));
  // The flags take bits 0 to 5, horizontal starts at bit 8 and vertical at bit 12, so they share
  // one word without overlap.
  mix(static_cast<size_t>(s.font.bold) | static_cast<size_t>(s.font.italic) << 1 | static_cast<size_t>(s.quote_prefix) << 2 |
      static_cast<size_t>(s.alignment.wrap) << 3 | static_cast<size_t>(s.alignment.shrink_to_fit) << 4 |
      static_cast<size_t>(s.alignment.add_indent) << 5 | static_cast<size_t>(s.alignment.horizontal) << 8 |
      static_cast<size_t>(s.alignment.vertical) << 12);
  mix(s.font.colour);
  mix(s.fill);
  for (Line l : s.borders) mix(static_cast<size_t>(l));
  mix(static_cast<size_t>(s.alignment.rotation));
  return h;
}

namespace {

bool patterned(Line l) { return l == Line::Dashed || l == Line::Dotted || l == Line::Double; }

Line with_line_style(Line current, LineStyle style) {
  switch (style) {
    // Continuous keeps a solid weight already set, such as Medium, but turns none or a pattern
    // into Thin.
    case LineStyle::Continuous: return current == Line::None || patterned(current) ? Line::Thin : current;
    case LineStyle::None: return Line::None;
    case LineStyle::Dash: return Line::Dashed;
    case LineStyle::Dot: return Line::Dotted;
    case LineStyle::Double: return Line::Double;
  }
  // Reached only for a value outside the enum, such as one cast from an out-of-range number.
  throw std::invalid_argument("unknown line style");
}

Line with_weight(Line current, Weight weight) {
  switch (weight) {
    // Thin leaves a dashed, dotted or double line as it is; Medium, Thick and Hairline replace any
    // line.
    case Weight::Thin: return patterned(current) ? current : Line::Thin;
    case Weight::Medium: return Line::Medium;
    case Weight::Thick: return Line::Thick;
    case Weight::Hairline: return Line::Hair;
  }
  throw std::invalid_argument("unknown line weight");
}

}  // namespace

void StyleChange::apply(Style& s) const {
  // Any nonzero number turns a flag on.
  const bool on = number != 0;
  // Taken for every field, but written only by the two border fields.
  Line& line = s.borders[static_cast<size_t>(edge)];
  switch (field) {
    case Field::NumberFormat: s.number_format = text; break;
    case Field::Fill: s.fill = static_cast<uint32_t>(number); break;
    case Field::FontColour: s.font.colour = static_cast<uint32_t>(number); break;
    case Field::FontName: s.font.name = text; break;
    case Field::Bold: s.font.bold = on; break;
    case Field::Italic: s.font.italic = on; break;
    case Field::FontSize: s.font.size = size; break;
    case Field::Horizontal: s.alignment.horizontal = static_cast<HAlign>(number); break;
    case Field::Vertical: s.alignment.vertical = static_cast<VAlign>(number); break;
    case Field::Wrap: s.alignment.wrap = on; break;
    case Field::Rotation: s.alignment.rotation = static_cast<int>(number); break;
    case Field::AddIndent: s.alignment.add_indent = on; break;
    case Field::ShrinkToFit: s.alignment.shrink_to_fit = on; break;
    case Field::QuotePrefix: s.quote_prefix = on; break;
    case Field::BorderLine: line = with_line_style(line, static_cast<LineStyle>(number)); break;
    case Field::BorderWeight: line = with_weight(line, static_cast<Weight>(number)); break;
  }
}

size_t StyleTable::StepHash::operator()(const Step& s) const {
  size_t h = std::hash<std::string>{}(s.change.text);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(s.from);
  // Field and edge share one word, with the edge from bit 8.
  mix(static_cast<size_t>(s.change.field) | static_cast<size_t>(s.change.edge) << 8);
  mix(std::hash<int64_t>{}(s.change.number));
  mix(std::hash<double>{}(s.change.size));
  return h;
}

uint32_t StyleTable::changed(uint32_t from, const StyleChange& change) {
  // A new step is stored with 0 and filled in once the change is applied, which may intern a new
  // style. A repeated step returns its stored id without applying the change again.
  const auto [it, added] = steps_.try_emplace(Step{from, change}, 0);
  if (added) {
    Style s = styles_[from];
    change.apply(s);
    it->second = intern(s);
  }
  return it->second;
}

uint32_t StyleTable::intern(const Style& s) {
  // A new style gets the next number, which is its index in styles_.
  auto [it, added] = ids_.try_emplace(s, static_cast<uint32_t>(styles_.size()));
  if (added) styles_.push_back(s);
  return it->second;
}

}  // namespace xlsx
