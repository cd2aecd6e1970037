/*
 * Shows a double through a simple number format. parse turns the format into a Pattern, and any
 * format it cannot read falls back to general. Otherwise fixed rounds the absolute value to the
 * pattern's decimals from the given count of significant digits. format_number then strips or pads
 * integer digits, inserts grouping commas, and adds the sign and the percent sign.
 */
#include "xlsx/number_format.h"

#include <cmath>
#include <charconv>
#include <string_view>

namespace xlsx {
namespace {

struct Pattern {
  int min_integer_digits = 0;  // the '0's before the point
  int decimals = 0;            // the '0's and '#'s after it
  bool grouping = false;       // a ',' among the integer digits
  bool percent = false;
  // Set once a digit placeholder is seen; a format without one is shown as General.
  bool valid = false;
};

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
      // Any other character, a second '.' or a ',' after the point included, rejects the whole
      // format.
      return {};
    }
  }
  return p;
}

std::string general(double v) {
  char buf[40];
  // Whole numbers below 1e11 print with no point or exponent: 42.0 gives "42".
  if (v == std::floor(v) && std::fabs(v) < 1e11) {
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
    return std::string(buf, end);
  }
  // Ten significant digits, as printf's %.10G gives them (its exponent in capitals).
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 10);
  std::string s(buf, end);
  const auto e = s.find('e');
  if (e != std::string::npos) s[e] = 'E';
  std::string mantissa = s.substr(0, e), exponent = e == std::string::npos ? "" : s.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

// |v| with the given decimals, as the spreadsheet rounds: from the value's
// significant digits, halves away from zero (1.125 to two places is 1.13).
std::string fixed(double v, int decimals, int significant) {
  char buf[48];
  // The value's significant digits, correctly rounded, as d.ddde+XX.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1);
  const std::string_view text(buf, static_cast<size_t>(end - buf));
  const size_t e = text.find('e');
  std::string digits;
  digits.reserve(static_cast<size_t>(significant) + 8);
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // from_chars does not accept a leading '+', so it is skipped.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // 0.00123 has exponent -3, so point is -2: two zeros are prepended and point becomes 0.
  int point = exponent + 1;  // digits before the decimal point
  if (point < 0) {
    digits.insert(0, static_cast<size_t>(-point), '0');
    point = 0;
  }
  const size_t keep = static_cast<size_t>(point + decimals);
  // Pads with zeros so a digit sits at keep to decide the rounding.
  if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
  // 1.125 to two places: digits "1125...", point 1, keep 3, digits[3] is '5', so "112" rounds up
  // to "113", giving "1.13".
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    int i = static_cast<int>(keep) - 1;
    // Carries through nines: 9.995 to two places gives "999" rounded up to "1000", point 2, so
    // "10.00".
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  std::string integer = digits.substr(0, static_cast<size_t>(point));
  // A value below 1 has no integer digits: 0.5 with one decimal gives "" before the point, shown
  // as "0.5".
  if (integer.empty()) integer = "0";
  return decimals > 0 ? integer + "." + digits.substr(static_cast<size_t>(point)) : integer;
}

std::string group(std::string digits) {
  // Inserts from the right every three digits: "1234567" becomes "1,234,567".
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

}  // namespace

std::string format_number(double value, std::string_view format, int significant_digits) {
  const Pattern p = parse(format);
  if (format.empty() || format == "General" || !p.valid) return general(value);
  // Scaled before rounding: 0.125 with "0%" gives 12.5, rounded to "13%".
  if (p.percent) value *= 100;
  const std::string text = fixed(value, p.decimals, significant_digits);
  const auto point = text.find('.');
  std::string integer = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point);
  // The sign is kept only when a nonzero digit survives rounding, so -0.001 with "0.00" shows
  // "0.00".
  const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  // "#" positions print nothing for a zero integer part; "0" positions pad.
  integer.erase(0, integer.find_first_not_of('0'));
  while (static_cast<int>(integer.size()) < p.min_integer_digits) integer.insert(integer.begin(), '0');
  // Grouping runs after padding, so padded zeros are grouped too.
  if (p.grouping) integer = group(integer);
  return (negative ? "-" : "") + integer + fraction + (p.percent ? "%" : "");
}

}  // namespace xlsx
