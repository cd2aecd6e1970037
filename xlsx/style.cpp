#include "xlsx/style.h"

#include <cstring>

namespace xlsx {

StyleTable::StyleTable() { intern(Style{}); }

std::string StyleTable::key(const Style& s) {
  std::string k = s.number_format;
  k += '\0';
  k += s.font.name;
  k += '\0';
  auto put = [&k](const auto& v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(s.font.size);
  put(s.font.bold);
  put(s.font.italic);
  put(s.font.colour);
  put(s.fill);
  put(s.borders);
  put(s.alignment.horizontal);
  put(s.alignment.vertical);
  put(s.alignment.wrap);
  put(s.alignment.shrink_to_fit);
  put(s.alignment.rotation);
  put(s.alignment.add_indent);
  put(s.quote_prefix);
  return k;
}

uint32_t StyleTable::intern(const Style& s) {
  auto [it, added] = ids_.try_emplace(key(s), static_cast<uint32_t>(styles_.size()));
  if (added) styles_.push_back(s);
  return it->second;
}

}  // namespace xlsx
