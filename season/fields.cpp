#include "season/fields.h"

#include <algorithm>
#include <stdexcept>

#include "text/cp1252.h"

namespace season {

std::string read_text(RecordView rec, size_t offset, size_t width) {
  const auto* begin = reinterpret_cast<const char*>(rec.data() + offset);
  std::string_view field(begin, width);
  return text::cp1252_to_utf8(field.substr(0, field.find('\0')));
}

void write_text(RecordBytes rec, size_t offset, size_t width, std::string_view utf8) {
  const auto bytes = text::utf8_to_cp1252(utf8);
  if (!bytes) throw std::invalid_argument("text not expressible in Windows-1252: " + std::string(utf8));
  if (bytes->size() > width) throw std::invalid_argument("text too long for its field: " + std::string(utf8));
  std::fill_n(rec.begin() + offset, width, 0);
  std::copy(bytes->begin(), bytes->end(), rec.begin() + offset);
}

void write_field(RecordBytes rec, IntField f, int value) {
  const bool fits = f.wide ? (value >= INT16_MIN && value <= INT16_MAX) : (value >= 0 && value <= 255);
  if (!fits) throw std::out_of_range("value " + std::to_string(value) + " does not fit its field");
  if (f.wide) {
    write_i16(rec, f.offset, static_cast<int16_t>(value));
  } else {
    write_u8(rec, f.offset, static_cast<uint8_t>(value));
  }
}

}  // namespace season
