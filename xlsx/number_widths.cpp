#include "xlsx/number_widths.h"

#include <bit>
#include <cmath>
#include <iterator>

#include "xlsx/number_format.h"
#include "xlsx/text_width.h"

namespace xlsx {

size_t NumberWidths::KeyHash::operator()(const Key& k) const {
  return std::hash<uint64_t>{}(k.bits) ^ (std::hash<uint64_t>{}(uint64_t{k.style} << 32 | k.format) * 31);
}

uint32_t NumberWidths::format_id(const std::string& format) {
  if (format.empty()) return kGeneral;
  const auto [it, added] = ids_.try_emplace(format, static_cast<uint32_t>(formats_.size()));
  if (added) formats_.push_back(&it->first);
  return it->second;
}

uint32_t NumberWidths::own_format_id(uint32_t style) {
  if (style >= own_.size()) own_.resize(styles_.size(), 0);
  uint32_t& id = own_[style];
  if (id == 0) {
    const std::string& own = styles_.at(style).number_format;
    id = (own.empty() ? kNone : format_id(own)) + 1;
  }
  return id - 1;
}

double NumberWidths::operator()(double value, uint32_t style, uint32_t format) {
  // A whole number below 10^11 in General shows as its digits, with a minus
  // sign when negative, and every digit has the same width: its width
  // follows from its digit count.
  if (format == kGeneral && std::fabs(value) < 1e11) {
    const auto n = static_cast<int64_t>(value);
    if (static_cast<double>(n) == value && !(n == 0 && std::signbit(value))) return whole(n, style);
  }
  const auto [it, added] = others_.try_emplace(Key{std::bit_cast<uint64_t>(value), style, format}, 0);
  if (added) it->second = width(format_number(value, *formats_[format]), style);
  return it->second;
}

double NumberWidths::whole(int64_t n, uint32_t style) {
  static constexpr int64_t kTens[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                      10000000000};
  const int64_t magnitude = n < 0 ? -n : n;
  size_t digits = 1;
  while (digits <= std::size(kTens) && magnitude >= kTens[digits - 1]) ++digits;
  if (style >= by_length_.size()) by_length_.resize(styles_.size());
  double& w = by_length_[style][n < 0][digits + (n < 0)];
  if (w == 0) w = width((n < 0 ? "-" : "") + std::string(digits, '0'), style);
  return w;
}

double NumberWidths::width(const std::string& text, uint32_t style) const {
  return column_width(text, styles_.at(style).font, styles_.default_font());
}

}  // namespace xlsx
