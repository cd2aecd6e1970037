#include "colours/scheme_list.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

#include "colours/scheme_file.h"
#include "season/cp1252.h"
#include "season/file_test.h"
#include "season/number_text.h"

namespace colours {
namespace {

std::string decimal(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "8";
}

// The fifteen fields in file order, texts and Booleans as the caller spells them.
std::vector<std::string> fields(const ColourSettings& s, const std::string& quote, const char* yes, const char* no) {
  std::vector<std::string> f{quote + s.name + quote};
  for (const ColourPair* p : {&s.header, &s.log, &s.home_away, &s.month, &s.opponent}) f.push_back(std::to_string(p->interior));
  for (const ColourPair* p : {&s.header, &s.log, &s.home_away, &s.month, &s.opponent}) f.push_back(std::to_string(p->letters));
  f.push_back(quote + s.font_name + quote);
  f.push_back(s.font_bold ? yes : no);
  f.push_back(s.font_italic ? yes : no);
  f.push_back(decimal(s.font_size));
  return f;
}

std::string joined(const std::vector<std::string>& f) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
  return out;
}

std::optional<bool> boolean(std::string_view t) {
  if (t == "True") return true;
  if (t == "False") return false;
  return std::nullopt;
}

void write_lines(const std::filesystem::path& path, const std::vector<ColourSettings>& schemes,
                 std::ios::openmode mode) {
  std::string bytes;
  for (const auto& s : schemes) {
    const auto line = season::utf8_to_cp1252(scheme_line(s));  // the file is Windows-1252
    if (!line) throw std::runtime_error("the scheme " + s.name + " cannot be written in Windows-1252 to " + path.string());
    bytes += *line + "\r\n";
  }
  std::ofstream out(path, std::ios::binary | mode);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string scheme_line(const ColourSettings& s) { return joined(fields(s, "\"", "#TRUE#", "#FALSE#")); }

std::string scheme_entry(const ColourSettings& s) { return joined(fields(s, "", "True", "False")); }

std::string entry_name(std::string_view entry) { return std::string(entry.substr(0, entry.find(','))); }

std::optional<ColourSettings> parse_scheme_entry(std::string_view entry) {
  std::vector<std::string_view> f;
  for (size_t start = 0;;) {
    const size_t comma = entry.find(',', start);
    f.push_back(entry.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (f.size() != 15) return std::nullopt;
  ColourSettings s;
  s.name = std::string(f[0]);
  ColourPair* pairs[] = {&s.header, &s.log, &s.home_away, &s.month, &s.opponent};
  for (int k = 0; k < 10; ++k) {
    const auto c = season::parse_number<uint32_t>(f[1 + k]);
    if (!c || *c > 0xFFFFFF) return std::nullopt;
    (k < 5 ? pairs[k]->interior : pairs[k - 5]->letters) = *c;
  }
  s.font_name = std::string(f[11]);
  const auto bold = boolean(f[12]), italic = boolean(f[13]);
  const auto size = season::parse_number<double>(f[14]);
  if (!bold || !italic || !size || !(*size >= 1 && *size * 2.1 <= 409)) return std::nullopt;
  s.font_bold = *bold;
  s.font_italic = *italic;
  s.font_size = *size;
  return s;
}

std::string unfit_name(std::string_view name) {
  for (unsigned char c : name) {
    if (c == ',') return "a comma";
    if (c == '"') return "a double quote";
    if (c < 0x20 || c == 0x7F) return "a control character";
  }
  return {};
}

void append_scheme(const std::filesystem::path& folder, const ColourSettings& s) {
  write_lines(season::find_file(folder, kSchemeFileName), {s}, std::ios::app);
}

void rewrite_schemes(const std::filesystem::path& folder, const std::vector<ColourSettings>& schemes) {
  write_lines(season::find_file(folder, kSchemeFileName), schemes, std::ios::trunc);
}

}  // namespace colours
