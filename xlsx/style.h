#pragma once
// The formatting of one cell, and the table that gives each distinct
// formatting one number. Colours are 0x00RRGGBB here; the callers' 0x00BBGGRR
// values are turned round at the edge (see colour_from_bgr).
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace xlsx {

constexpr uint32_t kNoColour = 0xFFFFFFFF;

// 0x00BBGGRR (red in the low byte) to 0x00RRGGBB.
inline uint32_t colour_from_bgr(uint32_t bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

struct Font {
  std::string name = "Calibri";
  double size = 11;
  bool bold = false;
  bool italic = false;
  uint32_t colour = kNoColour;  // automatic

  bool operator==(const Font&) const = default;
};

enum class Edge { Left = 0, Top = 1, Right = 2, Bottom = 3 };
enum class Line : uint8_t { None, Thin, Medium, Thick, Hair, Dashed, Dotted, Double };
enum class HAlign : uint8_t { General, Left, Center, Right };
enum class VAlign : uint8_t { Bottom, Center, Top };

struct Alignment {
  HAlign horizontal = HAlign::General;
  VAlign vertical = VAlign::Bottom;
  bool wrap = false;
  bool shrink_to_fit = false;
  int rotation = 0;
  bool add_indent = false;

  bool is_default() const { return *this == Alignment{}; }
  bool operator==(const Alignment&) const = default;
};

struct Style {
  std::string number_format;  // empty: none of its own (General, or the column's)
  Font font;
  uint32_t fill = kNoColour;
  std::array<Line, 4> borders{};  // by Edge
  Alignment alignment;
  bool quote_prefix = false;

  bool operator==(const Style&) const = default;
};

// A border's pattern and its weight, set apart as a range's Borders(edge) sets them.
enum class LineStyle : uint8_t { Continuous, None, Dash, Dot, Double };
enum class Weight : uint8_t { Hairline, Thin, Medium, Thick };

// One formatting operation as a value: what setting one property of a range
// does to each style it meets.
struct StyleChange {
  enum class Field : uint8_t {
    NumberFormat, Fill, FontColour, FontName, Bold, Italic, FontSize, Horizontal, Vertical, Wrap, Rotation, AddIndent,
    ShrinkToFit, QuotePrefix, BorderLine, BorderWeight
  };
  Field field;
  int64_t number = 0;  // a colour (0x00RRGGBB), flag, alignment, degrees, line style or weight
  double size = 0;     // FontSize
  std::string text;    // NumberFormat ("" for none of its own), FontName
  Edge edge = Edge::Left;  // BorderLine, BorderWeight

  void apply(Style& s) const;
  bool operator==(const StyleChange&) const = default;
};

// Distinct styles by number; number 0 is the unformatted cell.
class StyleTable {
 public:
  StyleTable();

  uint32_t intern(const Style& s);
  // The style that the change makes of style from; worked out once per
  // (style, change), since a workbook's sheets repeat the same changes.
  uint32_t changed(uint32_t from, const StyleChange& change);
  const Style& at(uint32_t id) const { return styles_[id]; }
  size_t size() const { return styles_.size(); }
  const Font& default_font() const { return styles_[0].font; }

 private:
  struct Hash {
    size_t operator()(const Style& s) const;
  };
  struct Step {
    uint32_t from;
    StyleChange change;
    bool operator==(const Step&) const = default;
  };
  struct StepHash {
    size_t operator()(const Step& s) const;
  };
  std::vector<Style> styles_;
  std::unordered_map<Style, uint32_t, Hash> ids_;
  std::unordered_map<Step, uint32_t, StepHash> steps_;
};

}  // namespace xlsx
