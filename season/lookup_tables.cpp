#include "season/lookup_tables.h"

namespace season {
namespace {

std::array<std::string, 256> make_column_letters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::array<std::string, 256> table;
  for (int i = 1; i <= 255; ++i) {
    if (i < 27) {
      table[i] = std::string(1, kLetters[i - 1]);
      continue;
    }
    const int q = i / 26;
    const int r = i % 26;
    table[i] = r == 0 ? std::string{kLetters[q - 2], 'Z'} : std::string{kLetters[q - 1], kLetters[r - 1]};
  }
  return table;
}

}  // namespace

const std::array<std::string, 256>& ColumnLetters() {
  static const auto table = make_column_letters();
  return table;
}

const std::array<std::string, 13>& MonthLabels() {
  static const std::array<std::string, 13> table = {
      "", "'Jan", "'Feb", "'Mar", "'Apr", "'May", "'Jun", "'Jul", "'Aug", "'Sep", "'Oct", "'Nov", "'Dec"};
  return table;
}

}  // namespace season
