#pragma once
// The column widths numbers take as they are shown, by value, style and
// format, kept for all the sheets of a workbook: the same counts and rates
// recur on every sheet, so each is formatted and measured once.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "xlsx/style.h"

namespace xlsx {

class NumberWidths {
 public:
  explicit NumberWidths(const StyleTable& styles) : styles_(styles) {}

  // A number format's id here ("" and "General" are one).
  uint32_t format_id(const std::string& format);
  // The id of the number format a style gives its cells, kNone when it gives none.
  uint32_t own_format_id(uint32_t style) {
    if (style < own_.size() && own_[style] != 0) return own_[style] - 1;
    return learn_own_format(style);
  }
  static constexpr uint32_t kNone = UINT32_MAX;

  // The width of the value shown in the format, in the style's font.
  double operator()(double value, uint32_t style, uint32_t format) {
    // A whole number below 10^11 in General shows as its digits, with a
    // minus sign when negative, and every digit has the same width: its
    // width follows from its digit count.
    if (format == kGeneral && value > -1e11 && value < 1e11) {
      const auto n = static_cast<int64_t>(value);
      if (static_cast<double>(n) == value && !(n == 0 && std::signbit(value))) return whole(n, style);
    }
    return other(value, style, format);
  }

 private:
  static constexpr uint32_t kGeneral = 0;
  static constexpr size_t kLongest = 12;  // a sign and eleven digits
  struct Key {
    uint64_t bits;
    uint32_t style;
    uint32_t format;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  double whole(int64_t n, uint32_t style) {
    const bool negative = n < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    size_t digits = 1;
    for (uint64_t ten = 10; digits < kLongest - 1 && magnitude >= ten; ten *= 10) ++digits;
    if (style < by_length_.size()) {
      if (const double w = by_length_[style][negative][digits + negative]; w != 0) return w;
    }
    return learn_whole(negative, digits, style);
  }
  uint32_t learn_own_format(uint32_t style);
  double learn_whole(bool negative, size_t digits, uint32_t style);
  double other(double value, uint32_t style, uint32_t format);
  double width(const std::string& text, uint32_t style) const;

  const StyleTable& styles_;
  std::unordered_map<std::string, uint32_t> ids_{{"General", kGeneral}};
  std::vector<const std::string*> formats_{&ids_.begin()->first};  // by id
  std::vector<uint32_t> own_;  // by style: own_format_id + 1, 0 when not yet known
  std::vector<std::array<std::array<double, kLongest + 1>, 2>> by_length_;  // by style, sign, length; 0: not yet
  std::unordered_map<Key, double, KeyHash> others_;
};

}  // namespace xlsx
