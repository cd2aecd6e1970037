#include <gtest/gtest.h>

#include "stats/rates.h"

using namespace stats;

TEST(Rates, FormulasAndTheirTexts) {
  EXPECT_EQ(rate_text(calc_era(0, 2), "##0.00"), "999.99");
  EXPECT_EQ(rate_text(calc_era(0, 2), "#0.00"), "999.99");
  EXPECT_EQ(rate_text(calc_era(0, 0), "##0.00"), "0.00");
  EXPECT_EQ(rate_text(calc_era(-3, 0), "##0.00"), "0.00");
  EXPECT_EQ(rate_text(calc_era(9, 1), "##0.00"), "3.00");
  EXPECT_EQ(rate_text(calc_era(24, 1), "##0.00"), "1.13");  // 1.125 rounds up
  EXPECT_EQ(rate_text(calc_pct(0, 0), "#.000"), ".000");
  EXPECT_EQ(rate_text(calc_pct(3, 1), "#.000"), ".750");
  EXPECT_EQ(rate_text(calc_pct(2, 0), "#.000"), "1.000");
  EXPECT_EQ(rate_text(calc_oavg(0, 0), "#.000"), ".000");
  EXPECT_EQ(rate_text(calc_oavg(5, 20), "#.000"), ".250");
  EXPECT_EQ(rate_text(calc_avg_slg(1, 1, 3).avg, "#.000"), ".333");
  EXPECT_EQ(rate_text(calc_avg_slg(89, 120, 400).avg, "#.000"), ".223");  // .2225 in single precision
  EXPECT_EQ(rate_text(calc_avg_slg(2, 5, 4).slg, "#.000"), "1.250");
  EXPECT_EQ(rate_text(calc_avg_slg(0, 0, 5).avg, "#.000"), ".000");
  EXPECT_EQ(rate_text(calc_obp(1, 1), "#.000"), "1.000");  // a walk in his only plate appearance
  EXPECT_EQ(rate_text(calc_obp(0, 4), "#.000"), ".000");
}

TEST(Rates, InningsText) {
  const std::pair<int, const char*> cases[] = {{20, "6.2"}, {3, "1.0"}, {0, "0.0"}, {1, "0.1"}, {27, "9.0"}, {100000, "33333.1"}};
  for (const auto& [outs, text] : cases) EXPECT_EQ(innings_text(outs), text) << outs;
}

TEST(Rates, ImpossibleTotalsAreReported) {
  EXPECT_THROW(calc_avg_slg(2, 2, 0), RateError);
  EXPECT_THROW(calc_obp(1, 0), RateError);
  EXPECT_THROW(calc_pct(2, -2), RateError);
}
