#pragma once
// A1-style addresses: "D4", "A3:AP57", and column ranges such as "O" or "A:AP".
#include <cstdint>
#include <string>
#include <string_view>

namespace xlsx {

constexpr int kMaxColumn = 16384;  // XFD
constexpr int kMaxRow = 1048576;

struct CellRef {
  int row = 1;
  int col = 1;  // 1 = A
};

struct Rect {
  int first_row = 1, first_col = 1, last_row = 1, last_col = 1;

  int rows() const { return last_row - first_row + 1; }
  int cols() const { return last_col - first_col + 1; }
  bool contains(int row, int col) const {
    return row >= first_row && row <= last_row && col >= first_col && col <= last_col;
  }
  bool operator==(const Rect&) const = default;
};

// "AP" -> 42; throws std::invalid_argument on anything else.
int column_number(std::string_view letters);
// 42 -> "AP".
std::string column_name(int col);

// "D4" or "A3:AP57" (either corner order); throws std::invalid_argument.
Rect parse_range(std::string_view address);
// "O" or "A:AP": whole columns.
Rect parse_columns(std::string_view columns);

std::string cell_name(int row, int col);
std::string range_name(const Rect& r);

}  // namespace xlsx
