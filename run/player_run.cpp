#include "run/player_run.h"

#include "xlsx/sheet_name.h"

#include <algorithm>

#include "run/game_log.h"
#include "run/sheet_frame.h"
#include "stats/header_row.h"
#include "stats/rates.h"
#include "stats/splits.h"

namespace run {
namespace {

using season::PlayerGames;
using stats::SheetKind;

std::vector<const SheetKind*> sheet_kinds(int type) {
  switch (type) {
    case 1: return {&stats::hitting_kind()};
    case 2: return {&stats::pitching_kind()};
    case 3: return {&stats::pitching_kind(), &stats::hitting_kind()};
  }
  return {};
}

std::vector<const SheetKind*> kinds_of(const SeasonData& season, const RunInputs& who, RunResult& result) {
  const int type = season.tables.players().player_type(who.player_idx);
  auto kinds = sheet_kinds(type);
  if (kinds.empty()) {
    result.status = RunStatus::Failed;
    result.failure = "player type '" + season.tables.players().row(who.player_idx).type + "' is neither 1 (hitter), 2 (pitcher) nor 3 (pitcher who bats)";
  }
  return kinds;
}

std::string failure_of(const SheetKind& kind, const stats::RateError& e) {
  return std::string(kind.pitching ? "pitching" : "hitting") + " sheet not written: " + e.what();
}

// The rows below the title block of one kind of sheet: header, game log,
// splits, post-season. Throws stats::RateError where his counts make no rate.
SheetRows fill_sheet(xlsx::Worksheet& ws, const SheetKind& kind, Walk& walk, const colours::ColourSettings& c) {
  stats::SheetCursor at{ws, kind, 2};
  stats::write_header(at);
  SheetRows rows;
  rows.header = at.row;
  stats::LogTable log;
  log.reserve(static_cast<size_t>(walk.games.all_games()));
  walk_games(walk, log, PlayerGames::kFirstDate, walk.games.post_start() - 1, false);
  stats::write_log_rows(at, log, 0, false, c.log);
  rows.last_log = at.row;
  stats::write_home_away(at, log, stats::Side::Home, c.home_away);
  stats::write_home_away(at, log, stats::Side::Away, c.home_away);
  stats::write_months(at, log, c.month);
  rows.last_month = at.row;
  stats::write_opponents(at, log, c.opponent);
  rows.last_split = at.row;
  freeze_panes(ws);
  if (walk.games.postseason()) {
    ++at.row;  // an empty row above the post-season games
    const size_t first = log.size();
    walk_games(walk, log, walk.games.post_start(), PlayerGames::kLastDate, true);
    rows.first_post = at.row + 1;
    stats::write_log_rows(at, log, first, true, c.log);
  }
  rows.last = at.row;
  return rows;
}

// His sheets, a kind after another, each made by make(kind, suffix, walk,
// result), which gives the sheet's name: none for a player without games or of
// a type no sheet is for. A sheet his counts cannot make (a rate without its
// base) ends the run, the result saying why; the sheets before it stay.
template <class Make>
RunResult each_sheet(const SeasonData& season, const RunInputs& who, Make make) {
  RunResult result;
  const PlayerGames games(season.index.games(who.player_id, who.player_team));
  result.replaced_records = static_cast<uint64_t>(games.replaced());
  if (!games.has_stats()) {
    result.status = RunStatus::NoStats;
    return result;
  }
  const bool two_way = season.tables.players().player_type(who.player_idx) == 3;
  for (const SheetKind* kind : kinds_of(season, who, result)) {
    Walk walk{season, who, games, *kind};
    try {
      result.sheets.push_back(make(*kind, two_way ? kind->suffix : nullptr, walk, result));
    } catch (const stats::RateError& e) {
      result.status = RunStatus::Failed;
      result.failure = failure_of(*kind, e);
      return result;
    }
    result.skipped_records = std::max(result.skipped_records, walk.skipped_teams);  // both sheets read the same records
  }
  return result;
}

}  // namespace

RunResult Write_Player_Sheet(xlsx::Workbook& wb, const SeasonData& season, const colours::ColourSettings& colours,
                             const RunInputs& who, bool charts, const SheetOwners& owners) {
  return each_sheet(season, who, [&](const SheetKind& kind, const char* suffix, Walk& walk, RunResult& result) {
    std::string name = sheet_name(who, season.tables.teams(), suffix);
    const auto owner = owners.find(xlsx::sheet_name_key(xlsx::final_sheet_name(name)));
    if (owner != owners.end() && owner->second != who.player_idx) {
      const std::string own = sheet_name(who, season.tables.teams(), suffix, true);
      result.renamed.push_back("the sheet of " + who.player_name + " (#" + std::to_string(who.player_idx) +
                               ") is named " + xlsx::final_sheet_name(own) + ": " + xlsx::final_sheet_name(name) +
                               " is the sheet of player #" + std::to_string(owner->second));
      name = own;
    }
    auto& ws = create_sheet(wb, name, who, season.tables.teams());
    try {
      const SheetRows rows = fill_sheet(ws, kind, walk, colours);
      stats::SheetCursor at{ws, kind, rows.last};
      finish_sheet(at, colours);
      if (charts) add_rate_chart(ws, kind, who, season.year, rows.last_log);
    } catch (const stats::RateError&) {  // an earlier sheet of its name stays
      wb.discard_active();
      throw;
    }
    std::string written = ws.name();
    wb.finish_sheet();
    return written;
  });
}

RunResult Build_Player_Sheets(const SeasonData& season, const colours::ColourSettings& colours, const RunInputs& who,
                              xlsx::StyleTable& styles, const std::function<void(const BuiltSheet&)>& take) {
  return each_sheet(season, who, [&](const SheetKind& kind, const char* suffix, Walk& walk, RunResult&) {
    std::string name = xlsx::final_sheet_name(sheet_name(who, season.tables.teams(), suffix));
    xlsx::Worksheet ws(name, styles);
    write_title_block(ws, who, season.tables.teams());
    take({&kind, &ws, fill_sheet(ws, kind, walk, colours)});
    return name;
  });
}

}  // namespace run
