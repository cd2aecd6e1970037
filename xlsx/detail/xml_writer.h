#pragma once
// The one way the engine writes XML: elements, attributes and text appended
// to a string, each escaped for where it stands. Attribute values escape the
// markup characters, the double quote, and tab, line feed and carriage return
// as character references (a reader would fold them to spaces); element text
// escapes the markup characters and the carriage return and keeps tab and
// line feed; control characters XML cannot hold are left out, or, in a
// cell's text, kept as the format's _xHHHH_ escapes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <iterator>
#include <stdexcept>

#include "xlsx/detail/xml_text.h"

namespace xlsx {

// Small pieces (tags, names, numbers, plain values) are gathered in a buffer
// of the writer's own and reach the string in blocks; the string is whole
// once the outermost element is closed (or the writer is gone).
class XmlWriter {
 public:
  explicit XmlWriter(std::string& out) : out_(out) {}
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;
  ~XmlWriter() { flush(); }

  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?> and a line feed.
  XmlWriter& declaration() {
    put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    return *this;
  }

  // Opens an element; its attributes follow, then its content or end().
  XmlWriter& start(std::string_view name) {
    close_start_tag();
    put('<');
    put(name);
    if (names_used_ + name.size() > sizeof names_ || depth_ == std::size(name_ends_)) {
      throw std::length_error("XML nested too deep for the writer");
    }
    for (const char c : name) names_[names_used_++] = c;
    name_ends_[depth_++] = names_used_;
    in_start_tag_ = true;
    return *this;
  }

  XmlWriter& attribute(std::string_view name, std::string_view value) {
    begin_attribute(name);
    if (is_plain(value)) {
      put(value);
    } else {
      flush();
      append_attribute_value(out_, value);
    }
    put('"');
    return *this;
  }
  XmlWriter& attribute(std::string_view name, const char* value) { return attribute(name, std::string_view(value)); }
  XmlWriter& attribute(std::string_view name, const std::string& value) {
    return attribute(name, std::string_view(value));
  }
  XmlWriter& attribute(std::string_view name, int64_t value) {
    begin_attribute(name);
    put_number(value);
    put('"');
    return *this;
  }
  XmlWriter& attribute(std::string_view name, int value) { return attribute(name, static_cast<int64_t>(value)); }
  XmlWriter& attribute(std::string_view name, uint32_t value) { return attribute(name, static_cast<int64_t>(value)); }
  XmlWriter& attribute(std::string_view name, size_t value) { return attribute(name, static_cast<int64_t>(value)); }
  XmlWriter& attribute(std::string_view name, double value) {
    begin_attribute(name);
    put_number(value);
    put('"');
    return *this;
  }

  // Element text.
  XmlWriter& text(std::string_view value) {
    close_start_tag();
    if (is_plain(value)) return put(value), *this;
    flush();
    append_escaped(out_, value);
    return *this;
  }
  // The text of a cell, its control characters as _xHHHH_ escapes.
  XmlWriter& cell_text(std::string_view value) {
    close_start_tag();
    if (is_plain(value) && value.find('_') == std::string_view::npos) return put(value), *this;
    flush();
    append_cell_text(out_, value);
    return *this;
  }
  XmlWriter& number(double value) {
    close_start_tag();
    put_number(value);
    return *this;
  }
  XmlWriter& number(int64_t value) {
    close_start_tag();
    put_number(value);
    return *this;
  }

  // XML made already (an element copied from a part as it stands there).
  XmlWriter& raw(std::string_view xml) {
    close_start_tag();
    put(xml);
    return *this;
  }

  // Room for up to kRoom bytes of XML made in place (markup that needs no
  // escaping, such as a number cell's); commit(end) keeps what was made.
  static constexpr size_t kRoom = 256;
  char* room() {
    close_start_tag();
    if (used_ + kRoom > sizeof buffer_) flush();
    return buffer_ + used_;
  }
  void commit(const char* end) { used_ = static_cast<size_t>(end - buffer_); }

  // Closes the element opened last: "/>" when it holds nothing.
  XmlWriter& end() {
    const bool closing = !in_start_tag_;
    if (in_start_tag_) {
      put("/>");
      in_start_tag_ = false;
    }
    --depth_;
    const size_t from = depth_ == 0 ? 0 : name_ends_[depth_ - 1];
    if (closing) {
      put("</");
      put(std::string_view(names_ + from, names_used_ - from));
      put('>');
    }
    names_used_ = from;
    if (depth_ == 0) flush();  // the document is whole
    return *this;
  }

  // An element with text and nothing else: <name>text</name>.
  XmlWriter& element(std::string_view name, std::string_view value) { return start(name).text(value).end(); }
  XmlWriter& element(std::string_view name, int64_t value) { return start(name).number(value).end(); }

  // Needs no escaping in an attribute or as text.
  static bool is_plain(std::string_view value) {
    for (const char c : value) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == '&' || u == '<' || u == '>' || u == '"') return false;
    }
    return true;
  }

  static constexpr size_t kNumberRoom = 32;
  // The shortest text that reads back as the value, written at out (with
  // kNumberRoom bytes of room); returns its end. Whole numbers below 100000
  // are their digits in that form too (100000 is "1e+05") and are made
  // faster as integers; -0 keeps its sign.
  static char* number_text(char* out, double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e5 && !(value == 0 && std::signbit(value))) {
      return std::to_chars(out, out + kNumberRoom, static_cast<int64_t>(value)).ptr;
    }
    return std::to_chars(out, out + kNumberRoom, value).ptr;
  }

 private:
  void close_start_tag() {
    if (!in_start_tag_) return;
    put('>');
    in_start_tag_ = false;
  }
  void begin_attribute(std::string_view name) {
    put(' ');
    put(name);
    put("=\"");
  }
  void put(char c) {
    if (used_ == sizeof buffer_) flush();
    buffer_[used_++] = c;
  }
  void put(std::string_view piece) {
    if (used_ + piece.size() > sizeof buffer_) {
      flush();
      if (piece.size() > sizeof buffer_) {
        out_ += piece;
        return;
      }
    }
    for (const char c : piece) buffer_[used_++] = c;  // short pieces: faster than a call to memcpy
  }
  void put_number(int64_t value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    put(std::string_view(digits, static_cast<size_t>(end - digits)));
  }
  void put_number(double value) {
    char digits[kNumberRoom];
    put(std::string_view(digits, static_cast<size_t>(number_text(digits, value) - digits)));
  }
  void flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

  std::string& out_;
  char buffer_[1024];
  size_t used_ = 0;
  char names_[512];        // the names of the elements open, one after another
  size_t names_used_ = 0;
  size_t name_ends_[32];   // where each ends in names_, innermost last
  size_t depth_ = 0;
  bool in_start_tag_ = false;
};

}  // namespace xlsx
