#include "xlsx/xml_text.h"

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

// markup: escape what XML markup needs; cell: the string type's escapes too.
void append(std::string& out, std::string_view text, bool cell, bool markup = true) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (markup) {
      switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
      }
    }
    if (c == '\t' || c == '\n' || c == '\r') {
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

}  // namespace

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void append_escaped(std::string& out, std::string_view text) { append(out, text, false); }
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
