#include "colours/scheme_file.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

#include "season/cp1252.h"
#include "season/file_test.h"
#include "season/number_text.h"

namespace colours {
namespace {

struct Field {
  std::string text;
  bool quoted = false;
};

// Fields as the comma-separated line format reads them: a field in double
// quotes runs to the closing quote (commas inside it included); leading and
// trailing spaces of a bare field are dropped.
std::optional<std::vector<Field>> split(std::string_view line, std::string& problem) {
  std::vector<Field> fields;
  size_t i = 0;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    Field f;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        problem = "a quote is not closed";
        return std::nullopt;
      }
      f.text = std::string(line.substr(i + 1, close - i - 1));
      f.quoted = true;
      i = close + 1;
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] != ',') {
        problem = "text follows a quoted field";
        return std::nullopt;
      }
    } else {
      const size_t comma = std::min(line.find(',', i), line.size());
      std::string_view t = line.substr(i, comma - i);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      f.text = std::string(t);
      i = comma;
    }
    fields.push_back(std::move(f));
    if (i >= line.size()) return fields;
    ++i;  // the comma
  }
}

std::optional<uint32_t> colour(const Field& f) {
  const auto v = season::parse_number<uint32_t>(f.text);
  if (!v || *v > 0xFFFFFF) return std::nullopt;
  return v;
}

std::optional<bool> boolean(const Field& f) {
  if (f.text == "#TRUE#") return true;
  if (f.text == "#FALSE#") return false;
  return std::nullopt;
}

std::optional<double> size(const Field& f) {
  const auto v = season::parse_number<double>(f.text);
  // The title is drawn at 2.1 times this size, and sizes stop at 409.
  if (!v || !(*v >= 1 && *v * 2.1 <= 409)) return std::nullopt;
  return v;
}

}  // namespace

std::string default_scheme_line() {
  return "\"DEFAULT\",16711680,16767449,12320767,16767449,12320767,16777215,0,0,0,0,\"Tahoma\",\"#TRUE#\",\"#FALSE#\",8";
}

ParsedLine parse_scheme_line(std::string_view line) {
  std::string problem;
  const auto fields = split(line, problem);
  if (!fields) return {std::nullopt, problem};
  if (fields->size() != 15) return {std::nullopt, "it has " + std::to_string(fields->size()) + " fields, not 15"};
  const auto& f = *fields;
  ColourSettings s;
  s.name = f[0].text;
  ColourPair* pairs[] = {&s.header, &s.log, &s.home_away, &s.month, &s.opponent};
  for (int k = 0; k < 10; ++k) {
    const auto c = colour(f[1 + k]);
    if (!c) {
      return {std::nullopt, "field " + std::to_string(2 + k) + " is not a colour: '" + f[1 + k].text + "'"};
    }
    (k < 5 ? pairs[k]->interior : pairs[k - 5]->letters) = *c;
  }
  s.font_name = f[11].text;
  for (const auto* text : {&s.name, &s.font_name}) {
    for (unsigned char c : *text) {
      if (c < 0x20 || c == 0x7F) return {std::nullopt, "a name holds a control character"};
    }
  }
  const auto bold = boolean(f[12]), italic = boolean(f[13]);
  if (!bold || !italic) return {std::nullopt, "fields 13 and 14 must be #TRUE# or #FALSE#"};
  s.font_bold = *bold;
  s.font_italic = *italic;
  const auto sz = size(f[14]);
  if (!sz) return {std::nullopt, "field 15 is not a font size from 1 to 194: '" + f[14].text + "'"};
  s.font_size = *sz;
  return {s, {}};
}

SchemeFile load_scheme_file(const std::filesystem::path& folder) {
  const auto path = season::find_file(folder, kSchemeFileName);
  SchemeFile file;
  if (season::is_not_a_file(path)) throw std::runtime_error(path.string() + " is not a regular file");
  if (!season::Exists(path)) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << default_scheme_line() << "\r\n";
    out.close();
    if (!out) throw std::runtime_error("cannot create " + path.string());
    file.created = true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    auto parsed = parse_scheme_line(season::cp1252_to_utf8(line));  // the file is Windows-1252
    if (parsed.settings) {
      file.schemes.push_back(std::move(*parsed.settings));
    } else {
      file.problems.push_back({number, parsed.problem});
    }
  }
  return file;
}

}  // namespace colours
