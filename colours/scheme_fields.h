#pragma once
// The fifteen fields of a colour scheme, both ways: the scheme file and the
// window's scheme list hold them in the same order and differ only in how
// they spell texts and Booleans.
#include <optional>
#include <string>
#include <vector>

#include "colours/colour_settings.h"

namespace colours {

struct Spelling {
  const char* quote;  // around the two names
  const char* yes;
  const char* no;
};
constexpr Spelling kFileSpelling{"\"", "#TRUE#", "#FALSE#"};
constexpr Spelling kListSpelling{"", "True", "False"};

// One scheme, or the reason its fields cannot be one.
struct ParsedLine {
  std::optional<ColourSettings> settings;
  std::string problem;
};

// The fields joined by commas.
std::string joined_fields(const ColourSettings& s, const Spelling& how);

// The scheme the fields (their quotes taken off) hold; Booleans as how spells them.
ParsedLine settings_from_fields(const std::vector<std::string>& fields, const Spelling& how);

}  // namespace colours
