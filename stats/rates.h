#pragma once
// The rate formulas of the sheets and the texts they are written as.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace stats {

// Totals no formula can take (hits without at-bats in corrupt data).
class RateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AvgSlg {
  float avg;  // held in single precision, as the sheets always have
  double slg;
};

AvgSlg calc_avg_slg(int64_t hits, int64_t total_bases, int64_t at_bats);
double calc_obp(int64_t on_base, int64_t plate_appearances);
double calc_era(int64_t outs, int64_t earned_runs);  // 999.99 for earned runs without an out
double calc_pct(int64_t wins, int64_t losses);
double calc_oavg(int64_t hits, int64_t at_bats);

// Outs as innings: whole innings, a point, the outs left over (20 gives 6.2).
std::string innings_text(int64_t outs);

// A rate as the text its pattern makes: "#.000" gives .250, "##0.00" 3.46.
std::string rate_text(double value, const char* pattern);
std::string rate_text(float value, const char* pattern);

// A rate as the number its text reads back as (".250" typed is 0.25):
// rounded as a number, the same double, through the text only where a
// rounding tie is near.
double shown_rate(double value, const char* pattern);
double shown_rate(float value, const char* pattern);

// Innings as the number their text reads back as (20 outs: 6.2); nullopt
// where the text is no number (negative outs that are not whole innings).
std::optional<double> innings_number(int64_t outs);

}  // namespace stats
