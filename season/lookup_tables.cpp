#include "season/lookup_tables.h"

namespace season {

const std::array<std::string, 13>& MonthLabels() {
  static const std::array<std::string, 13> table = {
      "", "'Jan", "'Feb", "'Mar", "'Apr", "'May", "'Jun", "'Jul", "'Aug", "'Sep", "'Oct", "'Nov", "'Dec"};
  return table;
}

}  // namespace season
