#include "stats/rates.h"

#include "xlsx/number_format.h"

namespace stats {

AvgSlg calc_avg_slg(int64_t hits, int64_t total_bases, int64_t at_bats) {
  if (hits <= 0) return {0.0f, 0.0};
  if (at_bats == 0) throw RateError(std::to_string(hits) + " hits without an at-bat");
  return {static_cast<float>(double(hits) / double(at_bats)), double(total_bases) / double(at_bats)};
}

double calc_obp(int64_t on_base, int64_t plate_appearances) {
  if (on_base <= 0) return 0;
  if (plate_appearances == 0) throw RateError("times on base without a plate appearance");
  return double(on_base) / double(plate_appearances);
}

double calc_era(int64_t outs, int64_t earned_runs) {
  if (outs > 0) return double(earned_runs) * 27 / double(outs);
  return earned_runs > 0 ? 999.99 : 0;
}

double calc_pct(int64_t wins, int64_t losses) {
  if (wins == 0) return 0;
  if (wins + losses == 0) throw RateError("wins and losses that add up to none");
  return double(wins) / double(wins + losses);
}

double calc_oavg(int64_t hits, int64_t at_bats) { return at_bats == 0 ? 0 : double(hits) / double(at_bats); }

std::string innings_text(int64_t outs) { return std::to_string(outs / 3) + "." + std::to_string(outs % 3); }

std::string rate_text(double value, const char* pattern) { return xlsx::format_number(value, pattern); }

// A single-precision value shows its 7 significant digits, not the binary
// tail a double would carry (0.2225f is 0.2224999964...).
std::string rate_text(float value, const char* pattern) { return xlsx::format_number(value, pattern, 7); }

}  // namespace stats
