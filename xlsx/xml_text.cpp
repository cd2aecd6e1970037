#include "xlsx/detail/xml_text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace xlsx {
namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "_x" and four hex digits and "_" at i.
bool escape_at(std::string_view text, size_t i) {
  return i + 6 < text.size() && text[i] == '_' && text[i + 1] == 'x' && is_hex(text[i + 2]) && is_hex(text[i + 3]) &&
         is_hex(text[i + 4]) && is_hex(text[i + 5]) && text[i + 6] == '_';
}

void append_hex_escape(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "_x00";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
  out += '_';
}

int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// markup: escape what XML markup needs; cell: the string type's escapes too;
// attribute: tab, line feed and carriage return as character references.
void append(std::string& out, std::string_view text, bool cell, bool markup = true, bool attribute = false) {
  // Most characters need nothing: they go in runs.
  const auto plain = [cell](unsigned char c) {
    return c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"' && !(cell && c == '_');
  };
  for (size_t i = 0; i < text.size(); ++i) {
    size_t run = i;
    while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text.data() + i, run - i);
    if (run == text.size()) break;
    i = run;
    const auto c = static_cast<unsigned char>(text[i]);
    if (markup) {
      switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
      }
    }
    if (attribute && (c == '\t' || c == '\n' || c == '\r')) {
      out += c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
    } else if (c == '\r' && markup) {
      out += "&#13;";  // a reader would take a bare one for a line feed
    } else if (c == '\t' || c == '\n' || c == '\r') {
      out += static_cast<char>(c);
    } else if (c == '"' && !cell && markup) {
      out += "&quot;";  // cell texts are element content only
    } else if (c < 0x20) {
      if (cell) append_hex_escape(out, c);
    } else if (cell && escape_at(text, i)) {
      out += "_x005F_";
    } else {
      out += static_cast<char>(c);
    }
  }
}

bool xml_allows(uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The code point a character reference "&#...;" at i names, when it is one.
std::optional<uint32_t> reference_at(std::string_view text, size_t i) {
  if (text.compare(i, 2, "&#") != 0) return std::nullopt;
  const bool hex = i + 2 < text.size() && text[i + 2] == 'x';
  uint64_t cp = 0;
  size_t k = i + (hex ? 3 : 2);
  const size_t digits = k;
  for (; k < text.size() && (hex ? is_hex(text[k]) : (text[k] >= '0' && text[k] <= '9')); ++k) {
    cp = std::min<uint64_t>(cp * (hex ? 16 : 10) + static_cast<uint64_t>(hex_value(text[k])), 0x110000);
  }
  if (k == digits || k >= text.size() || text[k] != ';') return std::nullopt;
  return static_cast<uint32_t>(cp);
}

}  // namespace

size_t first_character_xml_forbids(std::string_view xml) {
  for (size_t i = 0; i < xml.size();) {
    const auto c = static_cast<unsigned char>(xml[i]);
    if (c >= 0x20 && c < 0x80 && c != '&') {  // most of any part
      ++i;
      continue;
    }
    const auto [cp, length] = decode_utf8(xml, i);
    if (length == 0 || !xml_allows(cp)) return i;
    if (cp == '&') {
      if (const auto named = reference_at(xml, i); named && !xml_allows(*named)) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

void append_escaped(std::string& out, std::string_view text) { append(out, text, false); }
void append_attribute_value(std::string& out, std::string_view text) { append(out, text, false, true, true); }
void append_cell_text(std::string& out, std::string_view text) { append(out, text, true); }

std::string xstring_encoded(std::string_view text) {
  std::string out;
  append(out, text, true, false);
  return out;
}

std::string xstring_decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!escape_at(text, i)) {
      out += text[i];
      continue;
    }
    uint32_t cp = 0;
    for (size_t k = 2; k < 6; ++k) cp = cp * 16 + static_cast<uint32_t>(hex_value(text[i + k]));
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) {  // no character: the text stays as it stands
      out += text[i];
      continue;
    }
    append_utf8(out, cp);
    i += 6;
  }
  return out;
}

}  // namespace xlsx
