/*
 * Converts between A1-style text and the 1-based CellRef and Rect, throwing std::invalid_argument
 * that names the rejected text.
 */
#include "xlsx/cell_address.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace xlsx {
namespace {

[[noreturn]] void bad(std::string_view what, std::string_view text) {
  throw std::invalid_argument(std::string(what) + " '" + std::string(text) + "'");
}

// Splits at the first non-letter: "D4" gives row 4 and column 4. The digits must all parse, lie in
// 1 to kMaxRow and not start with 0, so "A01", "A0", "A4x" and "44" are rejected.
CellRef parse_cell(std::string_view text) {
  size_t letters = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters]))) ++letters;
  if (letters == 0 || letters == text.size()) bad("not a cell address:", text);
  int row = 0;
  const auto digits = text.substr(letters);
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
  if (ec != std::errc() || ptr != digits.data() + digits.size() || row < 1 || row > kMaxRow || digits[0] == '0') {
    bad("not a cell address:", text);
  }
  return {row, column_number(text.substr(0, letters))};
}

// Orders the corners, so "D9:B2" becomes rows 2 to 9 and columns B to D.
Rect span(CellRef a, CellRef b) {
  return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
}

}  // namespace

int column_number(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) bad("not a column:", letters);
  int col = 0;
  for (char c : letters) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u < 'A' || u > 'Z') bad("not a column:", letters);
    // Letters are base-26 digits from 1 to 26, lower case included: "AP" is 1*26 + 16 = 42.
    col = col * 26 + (u - 'A' + 1);
  }
  // Three letters reach ZZZ (18278), past kMaxColumn, so the value is checked as well as the
  // length.
  if (col > kMaxColumn) bad("not a column:", letters);
  return col;
}

std::string column_name(int col) {
  std::string name;
  // Inverts column_number: 42 gives 41 % 26 = 15, 'P', then 41 / 26 = 1, 'A', so "AP". 0 or less
  // gives "".
  for (; col > 0; col = (col - 1) / 26) name.insert(name.begin(), char('A' + (col - 1) % 26));
  return name;
}

Rect parse_range(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos) {
    const CellRef c = parse_cell(address);
    return span(c, c);
  }
  return span(parse_cell(address.substr(0, colon)), parse_cell(address.substr(colon + 1)));
}

Rect parse_columns(std::string_view columns) {
  const auto colon = columns.find(':');
  const int first = column_number(columns.substr(0, colon));
  const int last = colon == std::string_view::npos ? first : column_number(columns.substr(colon + 1));
  // Whole columns span every row, with the ends in either order: "O" gives columns 15 to 15.
  return {1, std::min(first, last), kMaxRow, std::max(first, last)};
}

std::string cell_name(int row, int col) { return column_name(col) + std::to_string(row); }

std::string range_name(const Rect& r) {
  const std::string first = cell_name(r.first_row, r.first_col);
  if (r.rows() == 1 && r.cols() == 1) return first;
  return first + ":" + cell_name(r.last_row, r.last_col);
}

}  // namespace xlsx
