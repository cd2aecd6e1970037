#include "colours/scheme_file.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

#include "text/cp1252.h"
#include "platform/file.h"
#include "platform/file_probe.h"
#include "platform/path_text.h"

namespace colours {
namespace {

// Fields as the comma-separated line format reads them: a field in double
// quotes runs to the closing quote (commas inside it included); leading and
// trailing spaces of a bare field are dropped.
std::optional<std::vector<std::string>> split(std::string_view line, std::string& problem) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        problem = "a quote is not closed";
        return std::nullopt;
      }
      field = line.substr(i + 1, close - i - 1);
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
      field = t;
      i = comma;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) return fields;
    ++i;  // the comma
  }
}

}  // namespace

// As the file has always been created: the names and the Booleans in quotes.
std::string default_scheme_line() { return joined_fields(ColourSettings{}, {"\"", "\"#TRUE#\"", "\"#FALSE#\""}); }

std::string scheme_line(const ColourSettings& s) { return joined_fields(s, kFileSpelling); }

ParsedLine parse_scheme_line(std::string_view line) {
  std::string problem;
  const auto fields = split(line, problem);
  if (!fields) return {std::nullopt, problem};
  return settings_from_fields(*fields, kFileSpelling);
}

void write_settings_file(const std::filesystem::path& path, const std::string& bytes) {
  try {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    platform::write_whole_file(path, bytes);
  } catch (const std::system_error& e) {  // std::filesystem::filesystem_error too
    throw std::runtime_error("cannot write " + platform::utf8_of(path) + " (" + e.code().message() + "); it is as it was");
  }
}

SchemeFile load_scheme_file(const std::filesystem::path& folder, bool create_when_missing) {
  const auto path = platform::find_file(folder, kSchemeFileName);
  SchemeFile file;
  if (platform::non_file_at(path)) throw std::runtime_error(platform::utf8_of(path) + " is not a regular file");
  if (!platform::holds_data(path)) {
    if (!create_when_missing) {
      file.schemes.push_back(ColourSettings{});  // the default scheme, in force without a file
      return file;
    }
    write_settings_file(path, default_scheme_line() + "\r\n");
    file.created = true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + platform::utf8_of(path));
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    auto parsed = parse_scheme_line(text::cp1252_to_utf8(line));  // the file is Windows-1252
    if (parsed.settings) {
      file.schemes.push_back(std::move(*parsed.settings));
    } else {
      file.problems.push_back({number, parsed.problem});
    }
  }
  return file;
}

}  // namespace colours
