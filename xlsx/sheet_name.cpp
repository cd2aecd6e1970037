#include "xlsx/sheet_name.h"


#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/text_case.h"
#include "xlsx/detail/xml_text.h"

namespace xlsx {
namespace {

// Splits UTF-8 text into characters (the 31-character limit counts characters).
std::vector<std::string> characters(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const size_t len = std::max<size_t>(decode_utf8(s, i).second, 1);  // a stray byte alone
    out.emplace_back(s.substr(i, len));
    i += len;
  }
  return out;
}

std::string join(const std::vector<std::string>& chars, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) s += chars[i];
  return s;
}

}  // namespace

std::string final_sheet_name(std::string_view name) {
  auto chars = characters(name);
  for (auto& c : chars) {
    const bool control = c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7F);
    if (control || (c.size() == 1 && std::string_view(":\\/?*[]").find(c[0]) != std::string_view::npos)) c = "_";
  }
  chars.resize(std::min(chars.size(), kSheetNameLimit));
  // Nor may a name begin or end with an apostrophe, also where it was cut.
  if (!chars.empty() && chars.front() == "'") chars.front() = "_";
  if (!chars.empty() && chars.back() == "'") chars.back() = "_";
  const std::string result = join(chars, 0, chars.size());
  return result.empty() ? "Sheet" : result;
}

std::string first_characters(std::string_view text, size_t count) {
  const auto chars = characters(text);
  return join(chars, 0, std::min(chars.size(), count));
}

std::string sheet_name_key(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    auto [cp, len] = decode_utf8(name, i);
    i += std::max<size_t>(len, 1);
    if (cp < 0x80 || len == 0) {  // ASCII, or a stray byte kept as it is
      key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      continue;
    }
    cp = text::folded_case(cp);
    append_utf8(key, cp);
  }
  return key;
}

bool same_sheet_name(std::string_view a, std::string_view b) { return sheet_name_key(a) == sheet_name_key(b); }

}  // namespace xlsx
