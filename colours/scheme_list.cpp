#include "colours/scheme_list.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "colours/scheme_file.h"
#include "text/cp1252.h"
#include "platform/file_probe.h"
#include "platform/path_text.h"

namespace colours {
namespace {

// The file holding what was there before (when kept) and then the schemes'
// lines, put in place whole or not at all.
void write_lines(const std::filesystem::path& path, const std::vector<ColourSettings>& schemes, bool keep) {
  if (platform::non_file_at(path)) throw std::runtime_error(platform::utf8_of(path) + " is not a regular file; it is as it was");
  std::string bytes;
  if (keep) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + platform::utf8_of(path));
  }
  for (const auto& s : schemes) {
    const auto line = text::utf8_to_cp1252(scheme_line(s));  // the file is Windows-1252
    if (!line) throw std::runtime_error("the scheme " + s.name + " cannot be written in Windows-1252 to " + platform::utf8_of(path));
    bytes += *line + "\r\n";
  }
  write_settings_file(path, bytes);
}

}  // namespace

std::string scheme_entry(const ColourSettings& s) { return joined_fields(s, kListSpelling); }

std::string entry_name(std::string_view entry) { return std::string(entry.substr(0, entry.find(','))); }

std::optional<ColourSettings> parse_scheme_entry(std::string_view entry) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t comma = entry.find(',', start);
    fields.emplace_back(entry.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return settings_from_fields(fields, kListSpelling).settings;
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
  write_lines(platform::find_file(folder, kSchemeFileName), {s}, true);
}

void rewrite_schemes(const std::filesystem::path& folder, const std::vector<ColourSettings>& schemes) {
  write_lines(platform::find_file(folder, kSchemeFileName), schemes, false);
}

}  // namespace colours
