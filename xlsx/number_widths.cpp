/*
 * Caches the widths of number texts in each style. Format strings get small ids. other keeps the
 * width of a formatted value under its exact bits, style and format id, and learn_whole that of a
 * digit string by sign and length. Every width comes from column_width with the style's font.
 */
#include "xlsx/detail/number_widths.h"

#include <bit>

#include "xlsx/number_format.h"
#include "xlsx/detail/text_width.h"

namespace xlsx {

size_t NumberWidths::KeyHash::operator()(const Key& k) const {
  // The style fills the high 32 bits and the format id the low ones.
  return std::hash<uint64_t>{}(k.bits) ^ (std::hash<uint64_t>{}(uint64_t{k.style} << 32 | k.format) * 31);
}

uint32_t NumberWidths::format_id(const std::string& format) {
  if (format.empty()) return kGeneral;
  const auto [it, added] = ids_.try_emplace(format, static_cast<uint32_t>(formats_.size()));
  if (added) formats_.push_back(&it->first);
  return it->second;
}

uint32_t NumberWidths::learn_own_format(uint32_t style) {
  if (style >= own_.size()) own_.resize(styles_.size(), 0);
  const std::string& own = styles_.at(style).number_format;
  // Stores the id plus one, so that 0 in own_ means not yet learned.
  own_[style] = (own.empty() ? kNone : format_id(own)) + 1;
  return own_[style] - 1;
}

double NumberWidths::other(double value, uint32_t style, uint32_t format) {
  // Keyed by the value's bits, so 0.0 and -0.0 are cached apart.
  const auto [it, added] = others_.try_emplace(Key{std::bit_cast<uint64_t>(value), style, format}, 0);
  if (added) it->second = width(format_number(value, *formats_[format]), style);
  return it->second;
}

double NumberWidths::learn_whole(bool negative, size_t digits, uint32_t style) {
  if (style >= by_length_.size()) by_length_.resize(styles_.size());
  // Indexed by the text's length: -123 is "-000", four characters.
  double& w = by_length_[style][negative][digits + negative];
  w = width((negative ? "-" : "") + std::string(digits, '0'), style);
  return w;
}

double NumberWidths::width(const std::string& text, uint32_t style) const {
  return column_width(text, styles_.at(style).font, styles_.default_font());
}

}  // namespace xlsx
