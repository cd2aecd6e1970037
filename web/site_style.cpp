/*
 * Builds the site's stylesheet from the colour settings. Each coloured area's fill pairs its
 * interior colour with letters that stay readable on it, and the scheme's font is put first in the
 * tables' font list. Colours are held as 0xBBGGRR, so the lowest byte is red. Contrast is computed
 * from the WCAG relative luminance, with 4.5 as the bar.
 */
#include "web/site_style.h"

#include <cmath>

namespace web {
namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr double kReadable = 4.5;  // normal text, level AA

double channel(uint32_t v) {
  const double c = static_cast<double>(v & 0xFF) / 255;
  // Converts one sRGB channel, the lowest byte of v, to linear light; callers shift the other
  // channels down.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights follow the byte order: red is the low byte, and blue is bits 16 to 23.
double luminance(uint32_t bgr) { return 0.2126 * channel(bgr) + 0.7152 * channel(bgr >> 8) + 0.0722 * channel(bgr >> 16); }

// The scheme's font as a CSS family name: quoted, with what could end the
// quotes or the rule left out.
std::string font_family(const std::string& name) {
  std::string family;
  for (unsigned char c : name) {
    // Control characters, the quote, backslash, semicolon, braces and angle brackets are dropped.
    // Bytes from 0x80 up are kept, so UTF-8 names pass whole. An empty result leaves system-ui
    // first.
    if (c >= 0x20 && c != 0x7f && c != '"' && c != '\\' && c != ';' && c != '{' && c != '}' && c != '<' && c != '>') family += static_cast<char>(c);
  }
  return family.empty() ? std::string() : "\"" + family + "\", ";
}

std::string fill(const colours::ColourPair& pair) {
  return "background-color:" + css_colour(pair.interior) + ";color:" + css_colour(readable_letters(pair));
}

}  // namespace

std::string css_colour(uint32_t bgr) {
  static const char* digits = "0123456789abcdef";
  std::string out = "#";
  // Bytes are written from red up, so 0x3366CC gives "#cc6633".
  for (int shift : {0, 8, 16}) {
    const unsigned v = (bgr >> shift) & 0xFF;
    out += digits[v >> 4];
    out += digits[v & 0xF];
  }
  return out;
}

double contrast_ratio(uint32_t a_bgr, uint32_t b_bgr) {
  const double a = luminance(a_bgr), b = luminance(b_bgr);
  // The ratio runs from 1, for equal colours, to 21, for black on white, whichever argument is the
  // lighter.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t readable_letters(const colours::ColourPair& pair) {
  // The scheme's letters are kept, masked to 24 bits, only if they reach 4.5 against the interior.
  // Otherwise black or white is used, whichever contrasts more, with black on a tie.
  if (contrast_ratio(pair.letters, pair.interior) >= kReadable) return pair.letters & 0xFFFFFF;
  return contrast_ratio(kBlack, pair.interior) >= contrast_ratio(kWhite, pair.interior) ? kBlack : kWhite;
}

std::string site_style(const colours::ColourSettings& c) {
  const std::string header = fill(c.header);
  // The header fill is computed once because both the banner and the sticky column heads use it.
  // The log fill starts at the 20th column for hitting and the 22nd for pitching.
  std::string css = R"(:root{color-scheme:light}
*,*::before,*::after{box-sizing:border-box}
body{margin:0;font-family:system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;line-height:1.45;color:#1a1a1a;background:#fff}
.banner{padding:.5rem 1rem;)" + header + R"(}
.banner p{margin:0;font-weight:bold}
.banner a{color:inherit}
.trail{list-style:none;display:flex;flex-wrap:wrap;gap:.25rem .5rem;margin:.5rem 0;padding:0 1rem}
.trail li+li::before{content:"\203A";margin-right:.5rem;color:#555}
main{display:block;padding:0 1rem 1rem;max-width:100%}
h1{font-size:1.6rem;margin:.75rem 0 .25rem;overflow-wrap:anywhere}
h2{font-size:1.3rem;margin:1.5rem 0 .5rem}
p,li,figcaption{overflow-wrap:anywhere}
a{color:#0b4fa8}
a:focus-visible,button:focus-visible,.scroll:focus-visible{outline:3px solid #0b4fa8;outline-offset:2px}
.team{margin:0 0 1rem;color:#333}
.teams{padding-left:1.25rem}
.teams li{margin:.25rem 0}
.scroll{overflow:auto;max-width:100%;max-height:80vh;margin:.5rem 0 1.5rem;border:1px solid #767676}
table{border-collapse:separate;border-spacing:0;font-size:.875rem;font-variant-numeric:tabular-nums;font-family:)" +
                    font_family(c.font_name) + R"(system-ui,sans-serif}
caption{caption-side:top;text-align:left;font-weight:bold;padding:.35rem .5rem;position:sticky;left:0}
th,td{padding:.2rem .45rem;border-right:1px solid #c8c8c8;border-bottom:1px solid #c8c8c8;white-space:nowrap;text-align:right}
thead th{position:sticky;top:0;z-index:1;)" + header + R"(}
thead th button{font:inherit;color:inherit;background:none;border:0;padding:0;margin:0;cursor:pointer;text-align:inherit}
th[aria-sort=ascending] button::after{content:" \25B2"}
th[aria-sort=descending] button::after{content:" \25BC"}
tbody th{text-align:left;font-weight:normal;background:#fff}
tbody th a{font-weight:bold}
.log td:nth-child(-n+3),.log th:nth-child(-n+3),.season th:first-child,.splits th:first-child{text-align:left}
.log.hitting td:nth-child(n+20),.log.pitching td:nth-child(n+22){)" + fill(c.log) + R"(}
.splits .home-away>*{)" + fill(c.home_away) + R"(}
.splits .month>*{)" + fill(c.month) + R"(}
.splits .opponent>*{)" + fill(c.opponent) + R"(}
.vh{position:absolute;width:1px;height:1px;margin:-1px;padding:0;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap;border:0}
.chart{margin:0 0 1rem;max-width:720px}
.chart svg{display:block;width:100%;height:auto}
.chart text{font-size:12px;fill:#222}
.chart .scale{text-anchor:end}
.chart .date{text-anchor:middle}
.chart .date.start{text-anchor:start}
.chart .date.end{text-anchor:end}
.chart .grid{stroke:#d4d4d4}
@media (max-width:600px){.chart text{font-size:20px}}
footer{padding:.5rem 1rem;color:#444;font-size:.875rem;border-top:1px solid #c8c8c8}
@media print{
@page{size:landscape;margin:10mm}
.banner,nav,footer,.sheet{display:none}
.scroll{overflow:visible;max-height:none;border:0}
thead{display:table-header-group}
thead th,caption{position:static}
thead th button{display:contents}
tr{break-inside:avoid}
.chart{break-inside:avoid;max-width:160mm}
}
)";
  return css;
}

}  // namespace web
