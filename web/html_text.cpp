/*
 * Makes text safe to put in a page. When any byte is outside printable ASCII, the text first goes
 * through text::escape_controls; then the five markup characters become references. escaped() does
 * the same into a fresh string.
 */
#include "web/html_text.h"

#include <algorithm>

#include "text/utf8.h"

namespace web {

void append_escaped(std::string& out, std::string_view text) {
  // Printable ASCII needs no look for controls and broken UTF-8.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  // Only the non-ASCII case builds a copy. The string_view in the loop points into shown, which
  // lives until the loop ends.
  const std::string shown = ascii ? std::string() : text::escape_controls(text);
  for (char c : ascii ? text : std::string_view(shown)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

}  // namespace web
