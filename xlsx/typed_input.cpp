/*
 * Reads a cell's input as typed: a leading apostrophe marks text, a strictly checked decimal
 * becomes a double through from_chars, and anything else stays text unmarked.
 */
#include "xlsx/typed_input.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace xlsx {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t digits(std::string_view s, size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

// Whether the whole of s is one decimal, e.g. "-.5e3" passes, while "", "5.", "." and "1e" fail.
bool is_decimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t int_end = digits(s, i);
  const bool int_part = int_end > i;
  i = int_end;
  if (i < s.size() && s[i] == '.') {
    const size_t frac_end = digits(s, i + 1);
    if (frac_end == i + 1) return false;  // a point needs digits after it
    i = frac_end;
  } else if (!int_part) {
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t exp_end = digits(s, i);
    if (exp_end == i) return false;
    i = exp_end;
  }
  return i == s.size();
}

}  // namespace

TypedValue take_typed(std::string_view input) {
  // The apostrophe itself is dropped, so "'" alone gives empty text with quote_prefix set.
  if (!input.empty() && input.front() == '\'') return TypedText{std::string(input.substr(1)), true};
  if (is_decimal(input)) {
    std::string_view s = input;
    // from_chars takes no leading '+'; s is non-empty here because is_decimal refuses "".
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // An exponent too large for a double, such as "1e999", fails here and falls back to text.
    if (ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(value)) return value;
  }
  return TypedText{std::string(input), false};
}

}  // namespace xlsx
