/*
 * Draws a sheet's chosen to-date rate columns as an SVG line chart. rate_chart finds the highest
 * value (ERA capped at 20) and picks a scale step and top. From these it builds a Frame that maps
 * game indexes and values to picture coordinates. append_scale then writes the grid lines, their
 * numbers and up to six date marks. append_series writes one polyline per chart column, three at
 * most, each with its key. The same series names and last values fill the picture's title, its
 * description and the visible caption.
 */
#include "web/rate_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "web/html_text.h"
#include "xlsx/number_format.h"

namespace web {
namespace {

// The picture's size in its own units, and the margins around the plot area; the bottom margin
// holds the dates and the key.
constexpr double kWidth = 720, kHeight = 300;
constexpr double kLeft = 56, kRight = 16, kTop = 16, kBottom = 56;
// ERA is 999.99 for runs without an out: the picture stops at 20.
constexpr double kHighestEra = 20;

struct Line {
  const char* colour;
  const char* dashes;  // told apart without colour too
};
// Only three styles exist, so chart columns beyond the third are not drawn.
constexpr std::array<Line, 3> kLines{{{"#1f4e9c", ""}, {"#b3261e", "8 4"}, {"#2e6b30", "2 3"}}};

// A coordinate as the picture writes it: one decimal, whatever the locale.
std::string number(double v) {
  char buf[32];
  // Rounding to tenths before to_chars: 123.456 becomes 1234.56, rounds to 1235, then 123.5,
  // written "123.5".
  const auto end = std::to_chars(buf, buf + sizeof buf, std::round(v * 10) / 10, std::chars_format::fixed, 1).ptr;
  return std::string(buf, end);
}

// A step between the lines of the scale that gives at most six of them.
double scale_step(double top) {
  for (double step : {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 5.0}) {
    // For top 0.4, step 0.05 gives 8 lines and 0.1 gives 4, so 0.1 is taken. For top 4.5 the
    // answer is 1.0. Any top above 50 falls through to 10.
    if (top / step <= 6) return step;
  }
  return 10;
}

struct Frame {
  size_t games;
  double top;
  double x(size_t game) const {
    const double span = kWidth - kLeft - kRight;
    // Games are spread evenly over the 648-unit span, and a single game sits in the middle. For
    // 162 games, game 81 lands at 56 + 648 × 81 / 161, about 382.0.
    return games < 2 ? kLeft + span / 2 : kLeft + span * static_cast<double>(game) / static_cast<double>(games - 1);
  }
  // Value 0 maps to 244, the plot's foot, and top maps to 16. Values above top are clamped to the
  // top edge.
  double y(double v) const { return kTop + (kHeight - kTop - kBottom) * (1 - std::min(v, top) / top); }
};

// An empty or text cell is drawn as 0.
double value_at(const ShownCell& c) { return c.number.value_or(0); }

void append_scale(std::string& out, const Frame& f, const SheetView& sheet) {
  const double step = scale_step(f.top);
  // The 1e-9 keeps the top line when i × step lands a hair below top through rounding.
  for (int i = 0; i * step <= f.top + 1e-9; ++i) {
    const double v = i * step;
    const std::string y = number(f.y(v));
    out += "<line class=\"grid\" x1=\"" + number(kLeft) + "\" x2=\"" + number(kWidth - kRight) + "\" y1=\"" + y + "\" y2=\"" + y +
           "\"/><text class=\"scale\" x=\"" + number(kLeft - 6) + "\" y=\"" + number(f.y(v) + 4) + "\">";
    // The scale's numbers shown as the rates are: ".250", "4.50".
    append_escaped(out, xlsx::format_number(v, sheet.pitching ? "0.00" : "#.000"));
    out += "</text>";
  }
  // Dates along the bottom: the first game's, the last's, and a few between.
  const size_t n = sheet.log.size();
  const size_t marks = std::min<size_t>(n, 6);
  for (size_t i = 0; i < marks; ++i) {
    // Marks are spread evenly over the log. For n = 162 and 6 marks, the games are 0, 32, 64, 96,
    // 128 and 161. A single mark uses game 0.
    const size_t game = marks < 2 ? 0 : i * (n - 1) / (marks - 1);
    // The first and last dates are anchored at their start and end so they stay inside the
    // picture; a lone mark stays centred.
    const char* anchor = i == 0 && marks > 1 ? " start" : i + 1 == marks && marks > 1 ? " end" : "";
    out += "<text class=\"date" + std::string(anchor) + "\" x=\"" + number(f.x(game)) + "\" y=\"" + number(kHeight - kBottom + 18) + "\">";
    // The date is read from the row's first cell.
    append_escaped(out, sheet.log[game][0].text);
    out += "</text>";
  }
}

void append_series(std::string& out, const Frame& f, const SheetView& sheet) {
  for (size_t s = 0; s < sheet.chart_columns.size() && s < kLines.size(); ++s) {
    const size_t col = sheet.chart_columns[s];
    const Line& line = kLines[s];
    std::string points;
    for (size_t g = 0; g < sheet.log.size(); ++g) {
      points += (g ? " " : "") + number(f.x(g)) + "," + number(f.y(value_at(sheet.log[g][col])));
    }
    out += std::string("<polyline fill=\"none\" stroke=\"") + line.colour + "\" stroke-width=\"2\"" +
           (*line.dashes ? std::string(" stroke-dasharray=\"") + line.dashes + "\"" : "") + " points=\"" + points + "\"/>";
    // A polyline of one point shows nothing, so a single game gets a dot.
    if (sheet.log.size() == 1) {
      out += std::string("<circle r=\"4\" fill=\"") + line.colour + "\" cx=\"" + number(f.x(0)) + "\" cy=\"" +
             number(f.y(value_at(sheet.log[0][col]))) + "\"/>";
    }
    // Its key at the foot, the caption beside a stroke of its own.
    const double kx = kLeft + 110 * static_cast<double>(s);
    const std::string ky = number(kHeight - 14);
    out += std::string("<line x1=\"") + number(kx) + "\" x2=\"" + number(kx + 28) + "\" y1=\"" + ky + "\" y2=\"" + ky +
           "\" stroke=\"" + line.colour + "\" stroke-width=\"2\"" +
           (*line.dashes ? std::string(" stroke-dasharray=\"") + line.dashes + "\"" : "") + "/><text class=\"key\" x=\"" +
           number(kx + 34) + "\" y=\"" + number(kHeight - 10) + "\">";
    append_escaped(out, sheet.captions[col]);
    out += "</text>";
  }
}

// "AVG, OBP and SLG"
std::string series_names(const SheetView& sheet) {
  std::string names;
  for (size_t s = 0; s < sheet.chart_columns.size(); ++s) {
    if (s) names += s + 1 == sheet.chart_columns.size() ? " and " : ", ";
    names += sheet.captions[sheet.chart_columns[s]];
  }
  return names;
}

// "after the last game (Sep 28): AVG .250, OBP .301, SLG .412"
std::string last_values(const SheetView& sheet) {
  const ShownRow& last = sheet.log.back();
  std::string text = "after the last game (" + last[0].text + "): ";
  for (size_t s = 0; s < sheet.chart_columns.size(); ++s) {
    const size_t col = sheet.chart_columns[s];
    text += (s ? ", " : "") + sheet.captions[col] + " " + last[col].text;
  }
  return text;
}

}  // namespace

std::string rate_chart(const SheetView& sheet, const std::string& id) {
  // With no games or no chart columns there is nothing to draw, and the page gets no figure.
  if (sheet.log.empty() || sheet.chart_columns.empty()) return {};
  double highest = 0;
  for (const auto& row : sheet.log) {
    for (size_t col : sheet.chart_columns) highest = std::max(highest, value_at(row[col]));
  }
  if (sheet.pitching) highest = std::min(highest, kHighestEra);
  // A floor of 1.0 for ERA and 0.1 for hitting means an all-zero log still gets a scale.
  const double step = scale_step(std::max(highest, sheet.pitching ? 1.0 : 0.1));
  // top is the highest value rounded up to a whole step, and at least one step. A highest of .412
  // gives step 0.1 and top 0.5. An ERA of 3.86 gives step 1.0 and top 4.0.
  const Frame f{sheet.log.size(), std::max(step, std::ceil(highest / step - 1e-9) * step)};
  const std::string names = series_names(sheet);
  std::string out = "<figure class=\"chart\">\n<svg viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
                    "\" role=\"img\" aria-labelledby=\"" + id + "-title " + id + "-desc\">";
  out += "<title id=\"" + id + "-title\">";
  append_escaped(out, names + " to date, game by game");
  out += "</title><desc id=\"" + id + "-desc\">";
  append_escaped(out, std::to_string(sheet.log.size()) + (sheet.log.size() == 1 ? " game, " : " games, ") + last_values(sheet) +
                          (sheet.pitching && highest >= kHighestEra ? "; the scale stops at 20" : "") + ".");
  out += "</desc>";
  append_scale(out, f, sheet);
  append_series(out, f, sheet);
  out += "</svg>\n<figcaption>";
  append_escaped(out, names + " to date over the regular season, " + last_values(sheet) + ".");
  out += "</figcaption>\n</figure>\n";
  return out;
}

}  // namespace web
