// The scheme file's reader: any bytes as STAT_COLORS.TXT. A line read is one
// the list and the file can hold again, and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "colours/scheme_file.h"
#include "fuzz/package_check.h"
#include "colours/scheme_list.h"
#include "text/cp1252.h"

namespace {


bool same(const colours::ColourSettings& a, const colours::ColourSettings& b) {
  auto pair_same = [](const colours::ColourPair& x, const colours::ColourPair& y) {
    return x.interior == y.interior && x.letters == y.letters;
  };
  return a.name == b.name && pair_same(a.header, b.header) && pair_same(a.log, b.log) &&
         pair_same(a.home_away, b.home_away) && pair_same(a.month, b.month) && pair_same(a.opponent, b.opponent) &&
         a.font_name == b.font_name && a.font_bold == b.font_bold && a.font_italic == b.font_italic &&
         a.font_size == b.font_size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto parsed = colours::parse_scheme_line(text::cp1252_to_utf8(line));
    if (parsed.settings) {
      const auto& s = *parsed.settings;
      for (const std::string* name : {&s.name, &s.font_name}) {
        for (unsigned char c : *name) fuzzing::require(c >= 0x20 && c != 0x7F, "a name read holds no control character");
      }
      const auto again = colours::parse_scheme_line(colours::scheme_line(s));
      // A name with a quote or comma is refused by the window before it is saved.
      if (colours::unfit_name(s.name).empty() && colours::unfit_name(s.font_name).empty()) {
        fuzzing::require(again.settings && same(*again.settings, s), "a scheme line reads back the same");
        const auto entry = colours::parse_scheme_entry(colours::scheme_entry(s));
        fuzzing::require(entry && same(*entry, s), "a scheme-list entry reads back the same");
      }
    }
    colours::parse_scheme_entry(line);
    start = end + 1;
  }
  return 0;
}
