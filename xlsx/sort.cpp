// Sorting the rows of a range by the first column of its key.
#include <algorithm>
#include <numeric>

#include "xlsx/worksheet.h"

namespace xlsx {
namespace {

// Only ASCII letters are lowered; bytes of other characters compare as they stand.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Numbers before texts before empty cells; texts without regard to case.
int compare(const Worksheet& ws, const Cell* a, const Cell* b) {
  auto rank = [](const Cell* c) {
    if (!c || c->kind == CellKind::Blank || c->kind == CellKind::None) return 2;
    return c->kind == CellKind::Number ? 0 : 1;
  };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  // Numbers compare by value; two empty cells are equal.
  if (ra == 0) return a->number < b->number ? -1 : a->number > b->number ? 1 : 0;
  if (ra == 2) return 0;
  const std::string& x = ws.text(*a);
  const std::string& y = ws.text(*b);
  // Texts compare byte by byte without regard to case. A text that is a prefix of the other sorts
  // first, so "ab" comes before "ABC".
  const auto [ix, iy] = std::mismatch(x.begin(), x.end(), y.begin(), y.end(),
                                      [](char p, char q) { return lower(p) == lower(q); });
  if (ix == x.end()) return iy == y.end() ? 0 : -1;
  if (iy == y.end()) return 1;
  return static_cast<unsigned char>(lower(*ix)) < static_cast<unsigned char>(lower(*iy)) ? -1 : 1;
}

}  // namespace

void Range::sort(const Range& key, SortOrder order) {
  const Rect r = ws_->bounded(rect_);
  // Only the key's first column decides the order.
  const int key_col = key.rect().first_col;
  std::vector<int> rows(r.rows());
  std::iota(rows.begin(), rows.end(), r.first_row);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const Cell* ca = ws_->cell(a, key_col);
    const Cell* cb = ws_->cell(b, key_col);
    const int c = compare(*ws_, ca, cb);
    // In Descending order, a comparison where a key cell is missing or Blank keeps the ascending
    // result, so such rows stay after the filled ones. stable_sort keeps rows with equal keys in
    // their old order.
    const bool empty_involved = !ca || !cb || ca->kind == CellKind::Blank || cb->kind == CellKind::Blank;
    return (order == SortOrder::Descending && !empty_involved) ? c > 0 : c < 0;
  });
  // Each row moves whole: its cells of the range's columns, values and styles.
  std::vector<std::vector<Cell>> moved;
  // Every row is copied out before any is written back; writing in place would overwrite rows not
  // yet read.
  moved.reserve(rows.size());
  for (int row : rows) {
    std::vector<Cell> cells;
    for (int col = r.first_col; col <= r.last_col; ++col) {
      const Cell* c = ws_->cell(row, col);
      // A cell that does not exist is taken as a default Cell.
      cells.push_back(c ? *c : Cell{});
    }
    moved.push_back(std::move(cells));
  }
  for (int i = 0; i < r.rows(); ++i) {
    for (int col = r.first_col; col <= r.last_col; ++col) {
      const Cell& c = moved[i][col - r.first_col];
      // A None cell is not written where no cell exists, so the sort creates no cells for empty
      // places.
      if (c.kind == CellKind::None && !ws_->cell(r.first_row + i, col)) continue;
      ws_->cell_at(r.first_row + i, col) = c;
    }
  }
}

}  // namespace xlsx
