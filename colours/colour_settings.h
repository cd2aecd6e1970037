#pragma once
// The colour and font settings every sheet is styled with: a named scheme of
// ten colours (interior and letter colour of five parts of the sheet) and the
// sheet font. Colours are 0x00BBGGRR, red in the low byte.
#include <cstdint>
#include <string>

namespace colours {

struct ColourPair {
  uint32_t interior;
  uint32_t letters;
  bool operator==(const ColourPair&) const = default;
};

struct ColourSettings {
  std::string name = "DEFAULT";
  ColourPair header{16711680, 16777215};    // title and header rows
  ColourPair log{16767449, 0};       // to-date cells of game-log and post-season rows
  ColourPair home_away{12320767, 0};
  ColourPair month{16767449, 0};
  ColourPair opponent{12320767, 0};
  std::string font_name = "Tahoma";
  bool font_bold = true;
  bool font_italic = false;
  double font_size = 8;
  bool operator==(const ColourSettings&) const = default;
};

// A sheet's title is drawn at kTitleScale times the scheme's font size, and a
// row is at most 409 points high: the font sizes a scheme may take.
constexpr double kTitleScale = 2.1;
constexpr double kSmallestFontSize = 1;
constexpr double kLargestFontSize = 194.5;  // the largest half point whose title fits a row
inline bool sheet_takes_font_size(double size) { return size >= kSmallestFontSize && size * kTitleScale <= 409; }

}  // namespace colours
