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

void append(std::string& out, std::string_view text, bool cell) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '\t': case '\n': case '\r': out += static_cast<char>(c); continue;
    }
    if (c == '"' && !cell) {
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

void append_escaped(std::string& out, std::string_view text) { append(out, text, false); }
void append_cell_text(std::string& out, std::string_view text) { append(out, text, true); }

}  // namespace xlsx
