#include "xlsx/sheet_name.h"

#include <algorithm>
#include <vector>

namespace xlsx {
namespace {

// Splits UTF-8 text into characters (the 31-character limit counts characters).
std::vector<std::string> characters(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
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
    if (c.size() == 1 && std::string_view(":\\/?*[]").find(c[0]) != std::string_view::npos) c = "_";
  }
  // Nor may a name begin or end with an apostrophe.
  if (!chars.empty() && chars.front() == "'") chars.front() = "_";
  if (!chars.empty() && chars.back() == "'") chars.back() = "_";
  const std::string result = join(chars, 0, std::min(chars.size(), kSheetNameLimit));
  return result.empty() ? "Sheet" : result;
}

std::string first_characters(std::string_view text, size_t count) {
  const auto chars = characters(text);
  return join(chars, 0, std::min(chars.size(), count));
}

bool same_sheet_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace xlsx
