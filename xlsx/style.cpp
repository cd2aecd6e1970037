#include "xlsx/style.h"

#include <functional>

namespace xlsx {

StyleTable::StyleTable() { intern(Style{}); }

size_t StyleTable::Hash::operator()(const Style& s) const {
  size_t h = std::hash<std::string>{}(s.number_format);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>{}(s.font.name));
  mix(std::hash<double>{}(s.font.size));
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

uint32_t StyleTable::intern(const Style& s) {
  auto [it, added] = ids_.try_emplace(s, static_cast<uint32_t>(styles_.size()));
  if (added) styles_.push_back(s);
  return it->second;
}

}  // namespace xlsx
