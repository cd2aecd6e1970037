/*
 * Parses a format into a Pattern of digit counts and flags, then prints the value with snprintf
 * and reshapes the text. The integer part is stripped of zeros, padded to the minimum, and grouped
 * if asked. The sign and '%' are added last. A format holding any other character falls back to
 * general().
 */
#include "sheet/number_format.h"

#include <cmath>
#include <cstdio>

namespace sheet {
namespace {

struct Pattern {
  int min_integer_digits = 0;  // the '0's before the point
  int decimals = 0;            // the '0's and '#'s after it
  bool grouping = false;       // a ',' among the integer digits
  bool percent = false;
  bool valid = false;
};

// Any character but 0 # . , % returns an invalid Pattern, and so does a second '.' or a ',' after
// the point. Example: "#,##0" gives grouping, one integer digit and no decimals.
Pattern parse(std::string_view f) {
  Pattern p;
  bool after_point = false;
  for (char c : f) {
    if (c == '0' || c == '#') {
      if (after_point) {
        ++p.decimals;
      } else if (c == '0') {
        ++p.min_integer_digits;
      }
      p.valid = true;
    } else if (c == '.' && !after_point) {
      after_point = true;
    } else if (c == ',' && !after_point) {
      p.grouping = true;
    } else if (c == '%') {
      p.percent = true;
    } else {
      return {};
    }
  }
  return p;
}

std::string general(double v) {
  // Whole numbers under 1e11 print without an exponent: 42.0 gives "42".
  if (v == std::floor(v) && std::fabs(v) < 1e11) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[32];
  // At most 10 significant digits, with trailing zeros removed: 1e12 gives "1.000000000E+12",
  // which becomes "1E+12".
  std::snprintf(buf, sizeof buf, "%.10G", v);
  std::string s = buf;
  const auto e = s.find('E');
  std::string mantissa = s.substr(0, e), exponent = e == std::string::npos ? "" : s.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

std::string group(std::string digits) {
  // Inserts commas from the right: "1234567" gives "1,234,567".
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

}  // namespace

std::string format_number(double value, std::string_view format) {
  const Pattern p = parse(format);
  if (format.empty() || format == "General" || !p.valid) return general(value);
  if (p.percent) value *= 100;
  char buf[64];
  // Prints the absolute value; the sign is added at the end.
  std::snprintf(buf, sizeof buf, "%.*f", p.decimals, std::fabs(value));
  std::string text = buf;
  const auto point = text.find('.');
  std::string integer = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point);
  // Minus only if a nonzero digit shows: -0.0004 in "0.00" gives "0.00". Likewise "#.000" with 0.5
  // turns "0.500" into ".500".
  const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  // "#" positions print nothing for a zero integer part; "0" positions pad.
  integer.erase(0, integer.find_first_not_of('0'));
  while (static_cast<int>(integer.size()) < p.min_integer_digits) integer.insert(integer.begin(), '0');
  if (p.grouping) integer = group(integer);
  return (negative ? "-" : "") + integer + fraction + (p.percent ? "%" : "");
}

}  // namespace sheet
