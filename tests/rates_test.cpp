#include <gtest/gtest.h>

#include <bit>
#include <iomanip>
#include <random>
#include <variant>

#include "stats/rates.h"
#include "xlsx/typed_input.h"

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

// A rate written as a number is the very double its text reads back as
// (the cells held that before): every ratio of counts up to 1000, the ERA
// of every such count of outs and earned runs, the ties the rounding meets,
// and values spread over the range the sheets see.
TEST(Rates, ShownRateIsTheNumberItsTextReadsBackAs) {
  const auto typed = [](const std::string& text) { return std::get<double>(xlsx::take_typed(text)); };
  size_t checked = 0;
  const auto check = [&](auto value, const char* pattern) {
    const double expected = typed(rate_text(value, pattern));
    const double got = shown_rate(value, pattern);
    ++checked;
    if (std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(expected)) {
      ADD_FAILURE() << std::setprecision(17) << double(value) << " " << pattern << ": " << got << " != " << expected;
      return false;
    }
    return true;
  };
  for (int base = 1; base <= 1000; ++base) {
    for (int part = 0; part <= 1000; ++part) {
      const double ratio = double(part) / double(base);
      if (!check(static_cast<float>(ratio), "#.000") || !check(ratio, "#.000") ||
          !check(double(part) * 27 / double(base), "##0.00") || !check(-ratio, "#.000")) {
        return;
      }
    }
  }
  for (double tie : {0.0005, 0.0625, 0.1875, 1.0625, 0.125, 1.125, 2.5e-3, 999.995, 0.2225, 0.0015}) {
    for (const char* pattern : {"#.000", "##0.00", "#0.00"}) {
      ASSERT_TRUE(check(tie, pattern) && check(static_cast<float>(tie), pattern) && check(-tie, pattern));
    }
  }
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> spread(0, 1000);
  for (int i = 0; i < 200000; ++i) {
    const double v = spread(random) / (i % 2 ? 1 : 1000);
    ASSERT_TRUE(check(v, "#.000") && check(v, "##0.00") && check(static_cast<float>(v), "#.000"));
  }
  ASSERT_TRUE(check(999.99, "##0.00") && check(1e12 / 7, "##0.00") && check(0.0, "#.000"));
  EXPECT_GT(checked, 4000000u);
}

TEST(Rates, InningsNumberIsTheNumberItsTextReadsBackAs) {
  for (int64_t outs = -3000; outs <= 300000; ++outs) {
    const auto typed = xlsx::take_typed(innings_text(outs));
    const auto number = innings_number(outs);
    ASSERT_EQ(number.has_value(), std::holds_alternative<double>(typed)) << outs;
    if (number) {
      ASSERT_EQ(std::bit_cast<uint64_t>(*number), std::bit_cast<uint64_t>(std::get<double>(typed))) << outs;
    }
  }
}
