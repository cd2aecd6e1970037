#include "stats/sheet_kind.h"

#include <algorithm>

namespace stats {
namespace {

using namespace season;

Column count(int stat) { return {Item::Count, stat}; }

std::vector<Column> counts(int first, int last) {
  std::vector<Column> c;
  for (int s = first; s <= last; ++s) c.push_back(count(s));
  return c;
}

std::vector<Column> join(std::initializer_list<std::vector<Column>> parts) {
  std::vector<Column> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

SheetKind make_hitting() {
  SheetKind k;
  k.pitching = false;
  k.suffix = "(H)";
  k.last_col = "AL";
  k.first_to_date = 20;
  k.game = counts(B_AB, B_GDP);
  k.to_date = join({{{Item::Avg}, {Item::Obp}, {Item::Slg}}, counts(B_AB, B_GDP)});
  k.rate_format = "#.000";
  k.series = {"PS", "LC", "WS"};
  k.captions = {{"Date"}, {"Gm"},  {"Vs "}, {"AB"},  {"R"},   {"H"},   {"2B"},  {"3B"},  {"HR"},  {"RBI"},
                {"HBP"},  {"BB"},  {"IBB"}, {"SO"},  {"SH"},  {"SF"},  {"SB"},  {"CS"},  {"GDP"},
                {"AVG", nullptr, "#.000"},
                {"OBP"},  {"SLG"}, {"AB"},  {"R"},   {"H"},   {"2B"},  {"3B"},  {"HR"},  {"RBI"}, {"HBP"},
                {"BB"},   {"IBB"}, {"SO"},  {"SH"},  {"SF"},  {"SB"},  {"CS"},  {"GDP"}};
  return k;
}

SheetKind make_pitching() {
  SheetKind k;
  k.pitching = true;
  k.suffix = "(P)";
  k.last_col = "AP";
  k.first_to_date = 22;
  k.game = join({counts(P_W, P_AB), {{Item::Innings, P_OUTS}}, counts(P_H, P_HR)});
  k.to_date = join({{{Item::Era}}, counts(P_W, P_L), {{Item::Pct}}, counts(P_G, P_AB), {{Item::Innings, P_OUTS}},
                    counts(P_H, P_HR), {{Item::Oavg}}});
  k.rate_format = nullptr;
  k.series = {"DPS", "LCS", "WS"};
  k.captions = {{"Date"}, {"Gm"}, {"Vs "}, {"W"},   {"L"},   {"G"},   {"GS"},  {"CG"},  {"SHO"}, {"SV"},
                {"BS"},   {"HLD"}, {"BFP"}, {"AB"},  {"IP", "0.0"},    {"H"},   {"R"},   {"ER"},  {"BB"},
                {"SO"},   {"HR"},  {"ERA", "0.00"}, {"W"},   {"L"},   {"PCT", "#.000"}, {"G"},   {"GS"},
                {"CG"},   {"SHO"}, {"SV"},  {"BS"},  {"HLD"}, {"BFP"}, {"AB"},  {"IP", "0.0"},    {"H"},   {"R"},
                {"ER"},   {"BB"},  {"SO"},  {"HR"},  {"OAVG", "#.000"}};
  return k;
}

}  // namespace

Counts SheetKind::line(const GameRecord& g) const {
  Counts c{};
  if (pitching) {
    std::copy(g.pitching.begin(), g.pitching.end(), c.begin());
  } else {
    std::copy(g.batting.begin(), g.batting.end(), c.begin());
  }
  return c;
}

const SheetKind& hitting_kind() {
  static const SheetKind k = make_hitting();
  return k;
}

const SheetKind& pitching_kind() {
  static const SheetKind k = make_pitching();
  return k;
}

}  // namespace stats
