#include "stats/rates.h"

#include <cmath>
#include <cstring>
#include <variant>

#include "xlsx/number_format.h"
#include "xlsx/typed_input.h"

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

namespace {

int decimals_of(const char* pattern) {
  const char* point = std::strchr(pattern, '.');
  return point ? static_cast<int>(std::strlen(point + 1)) : 0;
}

// The text rounds the value's first `significant` digits half away from zero.
// Away from a tie, that is the nearest whole number of |value| * 10^decimals:
// the digits past the first `significant` (and the product's own rounding)
// move the scaled value by less than the 1e-3 kept clear of a tie, as long as
// it stays below 10^(significant - 4). Near a tie, or beyond, nullopt.
std::optional<double> rounded_clear_of_ties(double value, int decimals, int significant) {
  static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
  if (decimals > 4 || significant < 5 || significant > 15) return std::nullopt;
  const double scale = kPowers[decimals];
  const double scaled = std::fabs(value) * scale;
  if (!(scaled < kPowers[significant - 4])) return std::nullopt;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-3) return std::nullopt;
  const double n = fraction > 0.5 ? whole + 1 : whole;
  if (n == 0) return 0.0;                  // shown without a sign
  return std::copysign(n / scale, value);  // as correctly rounded as reading the digits
}

double typed_number(const std::string& text) {
  const auto typed = xlsx::take_typed(text);
  const double* number = std::get_if<double>(&typed);
  return number ? *number : 0.0;  // the patterns make numbers only
}

double shown(double value, const char* pattern, int significant) {
  if (const auto n = rounded_clear_of_ties(value, decimals_of(pattern), significant)) return *n;
  return typed_number(xlsx::format_number(value, pattern, significant));
}

}  // namespace

double shown_rate(double value, const char* pattern) { return shown(value, pattern, 15); }
double shown_rate(float value, const char* pattern) { return shown(value, pattern, 7); }

std::optional<double> innings_number(int64_t outs) {
  if (outs < 0 && outs % 3 != 0) return std::nullopt;  // "-1.-1"
  return static_cast<double>(outs / 3 * 10 + outs % 3) / 10;
}

}  // namespace stats
