#pragma once
// How a text written to a cell is taken, as if typed: "'Apr 05" is the text
// Apr 05 (kept as text), ".250" is the number 0.25, "2B" stays text.
#include <string>
#include <string_view>
#include <variant>

namespace xlsx {

struct TypedText {
  std::string text;
  bool quote_prefix = false;  // the apostrophe marked it as text
};

using TypedValue = std::variant<double, TypedText>;

// A decimal number: [+-]digits[.digits] or [+-].digits, with an optional exponent.
TypedValue take_typed(std::string_view input);

}  // namespace xlsx
