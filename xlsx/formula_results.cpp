/*
 * Decides whether a worksheet's formulas read a sheet or defined name that changed and, if any
 * does, removes the cached results stored after the formulas. formula_reads splits formula text
 * into tokens, skipping texts and reading quoted sheet names. It checks a token followed by '!'
 * against ChangedSheets::sheets and most other tokens against ChangedSheets::names.
 * without_stale_results walks the XML with the small tag helpers, collects each <v> that directly
 * follows an <f>, and drops all of them once one formula is found stale. has_formulas and
 * mentions_changed are substring tests on the raw XML.
 */
#include "xlsx/detail/formula_results.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "xlsx/sheet_name.h"
#include "xlsx/detail/xml_text.h"
#include "text/ascii_case.h"

namespace xlsx {
namespace {

// Characters that end a token; '!' is among them, so "Data!A1" splits into "Data" and "A1", with
// the '!' telling the first apart.
constexpr std::string_view kDelimiters = " +-*/^&=<>(),;{}%!\"'\t\r\n";

// The parts of "A:C" (a 3-D reference's first and last sheet), or of "A".
std::vector<std::string_view> colon_parts(std::string_view s) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t colon = s.find(':', from);
    // With no colon left, the last part runs to the end, so "A" gives {"A"} and "" gives one empty
    // part.
    parts.push_back(s.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
    if (colon == std::string_view::npos) return parts;
    from = colon + 1;
  }
}

bool names_changed_sheet(std::string_view sheets, const ChangedSheets& changed) {
  if (sheets.find(']') != std::string_view::npos) return false;  // another workbook's: "[1]Sheet"
  for (auto part : colon_parts(sheets)) {
    // Keyed with sheet_name_key, the same key add_sheet stores, so the formula's spelling is
    // compared as that key compares it.
    if (changed.sheets.count(sheet_name_key(part))) return true;
  }
  return false;
}

bool names_changed_name(std::string_view token, const ChangedSheets& changed) {
  token = token.substr(0, token.find('['));  // a table's column: "Table1[Col]"
  for (auto part : colon_parts(token)) {
    // Defined names are stored lowercased, so the token is lowered too; "A1:B2" is looked up as
    // the names "a1" and "b2".
    if (changed.names.count(text::ascii_lower(part))) return true;
  }
  return false;
}

// The text an XML element's content stands for: its entity and character references resolved.
std::string unescaped(std::string_view xml) {
  std::string out;
  out.reserve(xml.size());
  for (size_t i = 0; i < xml.size(); ++i) {
    // An '&' with no ';' anywhere after it is copied as a plain character.
    const size_t end = xml[i] == '&' ? xml.find(';', i) : std::string_view::npos;
    if (end == std::string_view::npos) {
      out += xml[i];
      continue;
    }
    const std::string_view ref = xml.substr(i + 1, end - i - 1);
    if (ref == "lt") out += '<';
    else if (ref == "gt") out += '>';
    else if (ref == "amp") out += '&';
    else if (ref == "quot") out += '"';
    else if (ref == "apos") out += '\'';
    else if (ref.size() > 1 && ref[0] == '#') {
      // "&#x41;" is read as hex and "&#65;" as decimal; both give code point 65.
      const bool hex = ref[1] == 'x';
      uint32_t cp = 0;
      for (char c : ref.substr(hex ? 2 : 1)) {
        // (c | 32) lowercases an ASCII letter, so 'A' to 'F' count as hex digits too; any other
        // character gives -1 and ends the number.
        const int digit = c >= '0' && c <= '9' ? c - '0' : hex && (c | 32) >= 'a' && (c | 32) <= 'f' ? (c | 32) - 'a' + 10 : -1;
        // Accumulation stops once the value is past the Unicode maximum.
        if (digit < 0 || cp > 0x10FFFF) break;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
      }
      append_utf8(out, cp);
    } else {
      // A named reference not listed above is kept as written, '&' and ';' included.
      out.append(xml.substr(i, end - i + 1));
    }
    // The loop's ++i then steps past the ';'.
    i = end;
  }
  return out;
}

// Where the tag that opens at "<" ends (just past its ">"), quotes honoured; npos when it does not.
size_t tag_end(std::string_view xml, size_t at) {
  char quote = 0;
  // A '>' inside a quoted attribute value does not end the tag.
  for (size_t i = at + 1; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The qualified name of the element whose tag opens at "<".
std::string_view tag_name(std::string_view xml, size_t at) {
  size_t end = at + 1;
  while (end < xml.size() && std::string_view(" \t\r\n/>").find(xml[end]) == std::string_view::npos) ++end;
  return xml.substr(at + 1, end - at - 1);
}

// "x:f" gives "f", so elements match whatever namespace prefix the sheet uses.
std::string_view local_part(std::string_view qualified) {
  const size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// Where what does not hold elements ends, when "<" at opens a comment, a
// CDATA section or a processing instruction; at itself otherwise.
size_t past_non_element(std::string_view xml, size_t at) {
  // Their contents may look like tags, so an "<f>" inside a comment is never taken as a formula;
  // an unclosed one runs to the end of the text.
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"<!--", "-->"},
                                    {"<![CDATA[", "]]>"},
                                    {"<?", "?>"}}) {
    if (xml.substr(at, open.size()) == open) {
      const size_t end = xml.find(close, at + open.size());
      return end == std::string_view::npos ? xml.size() : end + close.size();
    }
  }
  return at;
}

// Where the element whose start tag ends at start_end ends (just past it); npos when it does not.
size_t element_end(std::string_view xml, std::string_view name, size_t start_end) {
  // start_end is just past '>', so start_end - 2 is the character before it: "<f/>" has no content
  // and ends where its tag does.
  if (xml[start_end - 2] == '/') return start_end;
  // The first matching close tag is taken; a nested element of the same name is not counted.
  const size_t close = xml.find("</" + std::string(name) + ">", start_end);
  // Adds 3 for "</" and ">": for "f", "</f>" is 4 characters.
  return close == std::string_view::npos ? close : close + name.size() + 3;
}

}  // namespace

// True when the formula names a changed sheet before '!' or a changed defined name as any other
// token not followed by '('. In "SUM(Data!A1)", "SUM" is skipped as a function call and "Data" is
// checked as a sheet.
bool formula_reads(std::string_view f, const ChangedSheets& changed) {
  for (size_t i = 0; i < f.size();) {
    const char c = f[i];
    if (c == '"') {  // a text, "" inside it for a quote
      for (++i; i < f.size(); ++i) {
        if (f[i] != '"') continue;
        if (i + 1 < f.size() && f[i + 1] == '"') {
          ++i;
          continue;
        }
        break;
      }
      // Steps past the closing quote; an unclosed text leaves i past the end and ends the loop.
      ++i;
      continue;
    }
    if (c == '\'') {  // a quoted sheet name, '' inside it for an apostrophe
      std::string name;
      size_t j = i + 1;
      for (; j < f.size(); ++j) {
        if (f[j] != '\'') {
          name += f[j];
        } else if (j + 1 < f.size() && f[j + 1] == '\'') {
          name += '\'';
          ++j;
        } else {
          break;
        }
      }
      // j is at the closing apostrophe; only an immediately following '!' makes "'My Sheet'!A1" a
      // sheet reference, read as "My Sheet".
      if (j + 1 < f.size() && f[j + 1] == '!' && names_changed_sheet(name, changed)) return true;
      i = j + 1;
      continue;
    }
    if (kDelimiters.find(c) != std::string_view::npos) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < f.size() && kDelimiters.find(f[j]) == std::string_view::npos) ++j;
    const std::string_view token = f.substr(i, j - i);
    // '\0' stands for the end of the formula.
    const char next = j < f.size() ? f[j] : '\0';
    // "Rate*2" returns true when "rate" is a changed name; "IF(" is never looked up.
    if (next == '!' ? names_changed_sheet(token, changed) : next != '(' && names_changed_name(token, changed)) {
      return true;
    }
    i = j;
  }
  return false;
}

// Returns nullopt when no formula reads a change; otherwise the XML with each <v> following an <f>
// cut out, the whitespace before it kept.
std::optional<std::string> without_stale_results(std::string_view xml, const ChangedSheets& changed) {
  std::vector<std::pair<size_t, size_t>> results;  // the stored results, [from, to)
  bool stale = false;
  for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
    if (const size_t past = past_non_element(xml, at); past != at) {
      at = past;
      continue;
    }
    const size_t start_end = tag_end(xml, at);
    // A tag with no '>' ends the scan; the results found so far are still used.
    if (start_end == std::string_view::npos) break;
    const std::string_view name = tag_name(xml, at);
    // Other elements are passed over by their start tag alone, so the elements inside them, a
    // cell's <f> among them, are still reached.
    if (xml[at + 1] == '/' || local_part(name) != "f") {
      at = start_end;
      continue;
    }
    const size_t f_end = element_end(xml, name, start_end);
    if (f_end == std::string_view::npos) break;
    // A self-closing "<f/>" has no text to read; once one formula is stale the rest are not
    // parsed, but their results are still collected.
    if (!stale && f_end > start_end) {
      // text_end is where "</name>" begins.
      const size_t text_end = f_end - name.size() - 3;
      stale = formula_reads(unescaped(xml.substr(start_end, text_end - start_end)), changed);
    }
    // The cell's stored result follows its formula.
    size_t v = f_end;
    while (v < xml.size() && std::string_view(" \t\r\n").find(xml[v]) != std::string_view::npos) ++v;
    at = f_end;
    // Only a <v> after nothing but whitespace is taken; otherwise this formula's result stays.
    if (v >= xml.size() || xml[v] != '<' || local_part(tag_name(xml, v)) != "v") continue;
    const size_t v_start_end = tag_end(xml, v);
    const size_t v_end = v_start_end == std::string_view::npos ? v_start_end : element_end(xml, tag_name(xml, v), v_start_end);
    if (v_end == std::string_view::npos) break;
    results.emplace_back(v, v_end);
    at = v_end;
  }
  // Nothing is copied when no formula is stale.
  if (!stale) return std::nullopt;
  std::string out;
  out.reserve(xml.size());
  size_t from = 0;
  // The spans are in document order and never overlap, because at moves past each one.
  for (const auto& [start, end] : results) {
    out.append(xml.substr(from, start - from));
    from = end;
  }
  out.append(xml.substr(from));
  return out;
}

void ChangedSheets::add_sheet(std::string_view name) {
  // The key serves lookups; sheet_names keeps the spelling as given, for mentions_changed.
  sheets.insert(sheet_name_key(name));
  sheet_names.emplace_back(name);
}

// Tests each defined name's formula against the sheets and names added so far.
void ChangedSheets::add_names_reading(const std::vector<std::pair<std::string, std::string>>& defined) {
  for (const auto& [name, formula] : defined) {
    if (formula_reads(formula, *this)) names.insert(text::ascii_lower(name));
  }
}

bool has_formulas(std::string_view xml) {
  // Matches "<f>" and "<f " with or without a prefix, as in "x:f>"; any text containing these also
  // makes it true.
  return xml.find("<f>") != std::string_view::npos || xml.find("<f ") != std::string_view::npos ||
         xml.find(":f>") != std::string_view::npos || xml.find(":f ") != std::string_view::npos;
}

bool mentions_changed(std::string_view xml, const ChangedSheets& changed) {
  // The comparison ignores ASCII case: the XML is lowered here, names are stored lowered, and
  // sheet needles are lowered below.
  const std::string lower = text::ascii_lower(xml);
  std::vector<std::string> needles(changed.names.begin(), changed.names.end());
  for (const auto& name : changed.sheet_names) {
    // The longest stretch of the name that XML writes as it is.
    std::string longest, run;
    // Characters XML may escape split the name, and the appended "'" closes the last run: "A&B
    // Sales" gives runs "A" and "B Sales", so "b sales" is searched.
    for (char c : name + "'") {
      if (std::string_view("'&<>\"").find(c) == std::string_view::npos) {
        run += c;
      } else {
        if (run.size() > longest.size()) longest = run;
        run.clear();
      }
    }
    // A name made only of such characters cannot be searched for, so it counts as mentioned.
    if (longest.empty()) return true;
    needles.push_back(text::ascii_lower(longest));
  }
  return std::any_of(needles.begin(), needles.end(),
                     [&](const std::string& n) { return lower.find(n) != std::string::npos; });
}

std::string formula_free_mark(uint32_t crc) {
  char text[40];
  // The fixed text plus eight zero-padded hex digits is 34 characters, within the 40-byte buffer.
  std::snprintf(text, sizeof text, "gamelog: no formulas, crc %08x", static_cast<unsigned>(crc));
  return text;
}

}  // namespace xlsx
