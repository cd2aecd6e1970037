#pragma once
// Field access for the fixed-length records of the season files: little-endian
// integers and NUL-padded Windows-1252 texts, each read or written at its offset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace season {

using RecordView = std::span<const unsigned char>;
using RecordBytes = std::span<unsigned char>;

inline int16_t read_i16(RecordView rec, size_t offset) {
  return static_cast<int16_t>(uint16_t(rec[offset]) | uint16_t(rec[offset + 1]) << 8);
}

inline uint8_t read_u8(RecordView rec, size_t offset) { return rec[offset]; }

// The part before the first NUL byte (the whole field when it holds none), as UTF-8.
std::string read_text(RecordView rec, size_t offset, size_t width);

inline void write_i16(RecordBytes rec, size_t offset, int16_t value) {
  rec[offset] = static_cast<unsigned char>(uint16_t(value) & 0xFF);
  rec[offset + 1] = static_cast<unsigned char>(uint16_t(value) >> 8);
}

inline void write_u8(RecordBytes rec, size_t offset, uint8_t value) { rec[offset] = value; }

// Writes a UTF-8 text as Windows-1252, NUL-padded; throws std::invalid_argument
// when it does not fit the field or has a character Windows-1252 lacks.
void write_text(RecordBytes rec, size_t offset, size_t width, std::string_view utf8);

// A typed field of a record: its offset and whether it is an int16 or a byte.
// Given for an array member, it is the array's first element, the others
// following without gaps.
struct IntField {
  uint16_t offset;
  bool wide;  // int16 when true, uint8 otherwise
};

// A NUL-padded text field.
struct TextField {
  uint16_t offset;
  uint16_t width;
};

inline int read_field(RecordView rec, IntField f) {
  return f.wide ? read_i16(rec, f.offset) : read_u8(rec, f.offset);
}

void write_field(RecordBytes rec, IntField f, int value);

inline IntField element(IntField first, size_t i) {
  return {static_cast<uint16_t>(first.offset + i * (first.wide ? 2 : 1)), first.wide};
}

// The two visitors of a record's field table (see team_fields and the
// others): one fills a decoded record from the bytes, one writes the bytes.
class FieldReader {
 public:
  explicit FieldReader(RecordView rec) : rec_(rec) {}
  template <class T>
  void operator()(T& value, IntField f) const { value = static_cast<T>(read_field(rec_, f)); }
  void operator()(std::string& text, TextField f) const { text = read_text(rec_, f.offset, f.width); }
  template <class T, size_t N>
  void operator()(std::array<T, N>& values, IntField first) const {
    for (size_t i = 0; i < N; ++i) (*this)(values[i], element(first, i));
  }
  template <class T, size_t N>
  void operator()(std::array<T, N>& values, const std::array<IntField, N>& fields) const {
    for (size_t i = 0; i < N; ++i) (*this)(values[i], fields[i]);
  }

 private:
  RecordView rec_;
};

// Throws std::invalid_argument or std::out_of_range for a value its field cannot hold.
class FieldWriter {
 public:
  explicit FieldWriter(RecordBytes rec) : rec_(rec) {}
  template <class T>
  void operator()(const T& value, IntField f) const { write_field(rec_, f, static_cast<int>(value)); }
  void operator()(const std::string& text, TextField f) const { write_text(rec_, f.offset, f.width, text); }
  template <class T, size_t N>
  void operator()(const std::array<T, N>& values, IntField first) const {
    for (size_t i = 0; i < N; ++i) (*this)(values[i], element(first, i));
  }
  template <class T, size_t N>
  void operator()(const std::array<T, N>& values, const std::array<IntField, N>& fields) const {
    for (size_t i = 0; i < N; ++i) (*this)(values[i], fields[i]);
  }

 private:
  RecordBytes rec_;
};

}  // namespace season
