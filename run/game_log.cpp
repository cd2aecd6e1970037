#include "run/game_log.h"

#include "season/lookup_tables.h"

namespace run {
namespace {

using season::TeamTable;

std::string two_digits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

}  // namespace

std::string date_text(int date_code) {
  return season::MonthLabels().at(static_cast<size_t>(date_code / 100)) + " " + two_digits(date_code % 100);
}

size_t walk_games(Walk& w, stats::LogTable& log, int first_date, int last_date, bool label_by_type) {
  const size_t before = log.size();
  for (int date = first_date; date <= last_date; ++date) {
    for (int game = 1; game <= 2; ++game) {
      const season::IndexedGame* held = w.games.game(date, game);
      if (!held) continue;
      const season::GameRecord g(held->game);
      if (!TeamTable::in_range(g.home_team) || !TeamTable::in_range(g.visit_team)) {
        ++w.skipped_teams;
        continue;
      }
      const auto& teams = w.season.tables.teams();
      const std::string vs = g.home_team == w.who.player_team ? teams.row(g.visit_team).abbreviation
                                                               : "@" + teams.row(g.home_team).abbreviation;
      if (!w.kind.lists(g)) continue;
      stats::LogRow row;
      row.date = date_text(date);
      row.gm = ++w.game_counter;
      row.vs = vs;
      row.counts = w.kind.line(g);
      const int type = w.games.post_type(date);
      if (label_by_type && type >= 5 && type <= 7) row.series = w.kind.series[static_cast<size_t>(type - 5)];
      log.push_back(std::move(row));
    }
  }
  return log.size() - before;
}

}  // namespace run
