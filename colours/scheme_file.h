#pragma once
// "STAT_COLORS.TXT": one colour scheme per line, 15 comma-separated fields:
// "NAME",hdr,log,hmaw,mnth,opp,hdrletters,logletters,hmawletters,mnthletters,oppletters,"FONT",#TRUE#,#FALSE#,8
// Colours may stand bare or in double quotes, the Booleans too.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/colour_settings.h"
#include "colours/scheme_fields.h"

namespace colours {

constexpr const char* kSchemeFileName = "STAT_COLORS.TXT";

// A settings file (the scheme file, LastDir.txt) written whole or not at
// all: a failure leaves it as it was and throws std::runtime_error naming
// the file and the reason.
void write_settings_file(const std::filesystem::path& path, const std::string& bytes);

// The line the file is created with when it is missing or empty.
std::string default_scheme_line();

// One scheme line, or the reason it cannot be read.
ParsedLine parse_scheme_line(std::string_view line);

// The line of a scheme as the file holds it.
std::string scheme_line(const ColourSettings& s);

struct SchemeProblem {
  int line;  // 1-based
  std::string problem;
};

struct SchemeFile {
  std::vector<ColourSettings> schemes;  // in file order
  std::vector<SchemeProblem> problems;  // lines skipped, never rewritten
  bool created = false;
};

// Reads the scheme file of a folder, creating it with the default line first
// when it is missing or empty (or, without create_when_missing, giving the
// default scheme and making no file). Throws std::runtime_error naming the
// file when it can be neither read nor created.
SchemeFile load_scheme_file(const std::filesystem::path& folder, bool create_when_missing = true);

}  // namespace colours
