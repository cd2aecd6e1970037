#pragma once
// What makes a hitting sheet and a pitching sheet differ: their columns, header
// captions, formats and labels. Everything that writes a sheet works from one
// of these two descriptions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/game_record.h"

namespace stats {

constexpr int kMaxStats = season::kPitchingStats;
using Counts = std::array<int64_t, kMaxStats>;  // a game's line or a sum of lines

// What a column of a row shows.
enum class Item : uint8_t { Count, Innings, Avg, Obp, Slg, Era, Pct, Oavg };

struct Column {
  Item item;
  int stat = 0;  // for Count and Innings: the index into the counts
};

struct Caption {
  const char* text;
  const char* column_format = nullptr;  // given to the whole column after the caption
  const char* cell_format = nullptr;    // given to the caption's cell before it
};

struct SheetKind {
  bool pitching;
  const char* suffix;                // of a two-way player's sheet: "(P)" or "(H)"
  const char* last_col;              // "AP" or "AL"
  int first_to_date;                 // column of the to-date block: V (22) or T (20)
  std::vector<Column> game;          // columns D onwards of a game row
  std::vector<Column> to_date;       // the to-date block
  const char* rate_format;           // set on the to-date block's first three cells of every row, or nullptr
  std::array<const char*, 3> series; // labels of post-season game types 5, 6 and 7
  std::vector<Caption> captions;     // the header row, A onwards

  int last_column() const { return first_to_date + static_cast<int>(to_date.size()) - 1; }
  // The game's line of this kind of sheet.
  Counts line(const season::GameRecord& g) const;
  // A game is listed on this kind of sheet.
  bool lists(const season::GameRecord& g) const { return !pitching || g.pitched(); }
};

const SheetKind& hitting_kind();
const SheetKind& pitching_kind();

}  // namespace stats
