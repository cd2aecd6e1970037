#include "stats/column_letters.h"

#include "xlsx/cell_address.h"

namespace stats {

const std::array<std::string, 256>& ColumnLetters() {
  static const auto table = [] {
    std::array<std::string, 256> t;
    for (int i = 1; i < 256; ++i) t[static_cast<size_t>(i)] = xlsx::column_name(i);
    return t;
  }();
  return table;
}

}  // namespace stats
