#include "colours/scheme_fields.h"

#include <charconv>

#include "text/number_text.h"

namespace colours {
namespace {

std::string decimal(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "8";
}

std::optional<uint32_t> colour(const std::string& field) {
  const auto v = text::parse_number<uint32_t>(field);
  if (!v || *v > 0xFFFFFF) return std::nullopt;
  return v;
}

std::optional<bool> boolean(const std::string& field, const Spelling& how) {
  if (field == how.yes) return true;
  if (field == how.no) return false;
  return std::nullopt;
}

std::optional<double> size(const std::string& field) {
  const auto v = text::parse_number<double>(field);
  if (!v || !sheet_takes_font_size(*v)) return std::nullopt;
  return v;
}

bool holds_control_character(const std::string& name) {
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::string joined_fields(const ColourSettings& s, const Spelling& how) {
  const std::string quote = how.quote;
  std::string out = quote + s.name + quote;
  for (const ColourPair* p : {&s.header, &s.log, &s.home_away, &s.month, &s.opponent}) out += "," + std::to_string(p->interior);
  for (const ColourPair* p : {&s.header, &s.log, &s.home_away, &s.month, &s.opponent}) out += "," + std::to_string(p->letters);
  out += "," + quote + s.font_name + quote;
  out += std::string(",") + (s.font_bold ? how.yes : how.no);
  out += std::string(",") + (s.font_italic ? how.yes : how.no);
  return out + "," + decimal(s.font_size);
}

ParsedLine settings_from_fields(const std::vector<std::string>& f, const Spelling& how) {
  if (f.size() != 15) return {std::nullopt, "it has " + std::to_string(f.size()) + " fields, not 15"};
  ColourSettings s;
  s.name = f[0];
  ColourPair* pairs[] = {&s.header, &s.log, &s.home_away, &s.month, &s.opponent};
  for (int k = 0; k < 10; ++k) {
    const auto c = colour(f[1 + k]);
    if (!c) return {std::nullopt, "field " + std::to_string(2 + k) + " is not a colour: '" + f[1 + k] + "'"};
    (k < 5 ? pairs[k]->interior : pairs[k - 5]->letters) = *c;
  }
  s.font_name = f[11];
  if (holds_control_character(s.name) || holds_control_character(s.font_name)) {
    return {std::nullopt, "a name holds a control character"};
  }
  const auto bold = boolean(f[12], how), italic = boolean(f[13], how);
  if (!bold || !italic) {
    return {std::nullopt, std::string("fields 13 and 14 must be ") + how.yes + " or " + how.no};
  }
  s.font_bold = *bold;
  s.font_italic = *italic;
  const auto sz = size(f[14]);
  if (!sz) return {std::nullopt, "field 15 is not a font size from 1 to 194: '" + f[14] + "'"};
  s.font_size = *sz;
  return {s, {}};
}

}  // namespace colours
