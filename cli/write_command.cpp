#include "cli/write_command.h"

#include "cli/run_output.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "colours/scheme_file.h"
#include "platform/file.h"
#include "text/number_text.h"
#include "text/utf8.h"
#include "season/player_file.h"
#include "sheet/league.h"
#include "sheet/process.h"
#include "sheet/session.h"
#include "sheet/settings_folders.h"
#include "platform/path_text.h"
#include "sheet/workbook_run.h"

namespace cli {

const std::string& write_usage() {
  static const std::string usage =
      "       gamelog write SEASON_DIR --team N [--team N ...] [--player P] --workbook BOOK.xlsx [--scheme NAME] [--charts] [-q]\n"
      "       gamelog write SEASON_DIR --all-teams (--workbook BOOK.xlsx | --workbook-dir DIR) [--scheme NAME] [--charts] [-q]\n"
      "                   the sheets of team N's players, or of the one player whose roster entry\n"
      "                   ends in #P, into BOOK.xlsx (created when it does not exist); several\n"
      "                   teams or all of them in one run, into one workbook or one per team\n"
      "                   (" + platform::utf8_of(platform::path_of("DIR/ALD.xlsx")) + ", by abbreviation); --scheme: colours of a\n"
      "                   scheme kept in STAT_COLORS.TXT; --charts: a chart of the to-date rates\n"
      "                   beside each log; -q, --quiet: only warnings and errors\n";
  return usage;
}

namespace {

struct Options {
  std::string season;
  std::vector<int> teams;
  bool all_teams = false;
  std::optional<int> player;
  std::string workbook;
  std::string workbook_dir;
  std::optional<std::string> scheme;
  bool charts = false;
  bool quiet = false;  // only warnings and errors
};

Options parse(const std::vector<std::string>& args) {
  const CommandWords words = command_words(args, {"--all-teams", "--charts", "-q", "--quiet"},
                                           {"--team", "--player", "--workbook", "--workbook-dir", "--scheme"});
  Options o;
  o.season = words.season;
  for (const auto& [a, v] : words.options) {
    if (a == "--all-teams") {
      o.all_teams = true;
    } else if (a == "--charts") {
      o.charts = true;
    } else if (a == "-q" || a == "--quiet") {
      o.quiet = true;
    } else if (a == "--team") {
      o.teams.push_back(number_arg(a, v));
    } else if (a == "--player") {
      if (o.player) throw UsageError{"--player may be given once"};
      o.player = number_arg(a, v);
    } else if (a == "--workbook") {
      o.workbook = v;
    } else if (a == "--workbook-dir") {
      o.workbook_dir = v;
    } else {
      o.scheme = v;
    }
  }
  if (o.season.empty()) throw UsageError{"write needs SEASON_DIR"};
  if (o.teams.empty() && !o.all_teams) throw UsageError{"write needs --team N or --all-teams"};
  if (!o.teams.empty() && o.all_teams) throw UsageError{"--team and --all-teams do not go together"};
  if (o.player && o.teams.size() != 1) throw UsageError{"--player goes with exactly one --team"};
  if (o.workbook.empty() == o.workbook_dir.empty()) throw UsageError{"write needs --workbook BOOK.xlsx or --workbook-dir DIR"};
  if (!o.workbook_dir.empty() && o.player) throw UsageError{"--player writes into --workbook BOOK.xlsx"};
  return o;
}

void say_written(const sheet::ProcessSummary& summary, const std::string& book, std::ostream& out) {
  out << text::escape_controls(sheet::written_text(summary, platform::path_of(book))) << "\n";
}

void say_players(const sheet::ProcessSummary& summary, std::ostream& out) {
  out << summary.players << " players: " << summary.players - summary.without_stats - summary.failed << " written, "
      << summary.without_stats << " without games, " << summary.failed << " not written\n";
}

int exit_code(int failed, bool one_player, std::ostream& err) {
  if (!failed) return 0;
  err << "gamelog: " << failed << " player(s) could not be written\n";
  return one_player ? 1 : kPlayersLeftOut;
}

// One team (or one player) into one workbook: PROCESS as the window runs it.
int write_one(const Options& o, const colours::ColourSettings& colours, const sheet::SettingsFolders& folders,
              std::ostream& out, std::ostream& err) {
  sheet::ProcessRequest request{.season_dir = platform::path_of(o.season),
                                .team = o.teams.front(),
                                .player = o.player,
                                .workbook = platform::path_of(o.workbook),
                                .colours = colours,
                                .remember_in = folders.state,
                                .charts = o.charts};
  season::SeasonTables tables;
  sheet::ProcessSummary summary;
  {
    Printer printer(out, err, !o.quiet);
    summary = sheet::run_process(request, tables, printer);
  }
  report(summary, err);
  if (o.player && summary.without_stats) {
    out << "This player has no stats\n";
    return 0;
  }
  if (!o.player) say_players(summary, out);
  say_written(summary, o.workbook, out);
  return exit_code(summary.failed, o.player.has_value(), err);
}

// Several teams, or all of them, reading the season once.
int write_league(const Options& o, const colours::ColourSettings& colours, const sheet::SettingsFolders& folders,
                 std::ostream& out, std::ostream& err) {
  sheet::LeagueRequest request{.season_dir = platform::path_of(o.season),
                               .teams = o.teams,
                               .workbook = platform::path_of(o.workbook),
                               .workbook_dir = platform::path_of(o.workbook_dir),
                               .colours = colours,
                               .remember_in = folders.state,
                               .charts = o.charts};
  season::SeasonTables tables;
  std::vector<sheet::WorkbookSummary> books;
  {
    Printer printer(out, err, !o.quiet);
    books = sheet::run_league(request, tables, printer);
  }
  sheet::ProcessSummary all;
  for (const auto& b : books) {
    report(b.summary, err);
    all.players += b.summary.players;
    all.without_stats += b.summary.without_stats;
    all.failed += b.summary.failed;
  }
  say_players(all, out);
  int books_failed = 0;
  for (const auto& b : books) {
    if (b.failure.empty()) {
      say_written(b.summary, platform::utf8_of(b.workbook), out);
    } else {
      err << "gamelog: " << text::escape_controls(b.failure) << "\n";
      ++books_failed;
    }
  }
  const int code = exit_code(all.failed, false, err);
  return books_failed ? 1 : code;
}

}  // namespace

int write_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto write = [&](const Options& o) {
    const RunSettings settings = run_settings(o.scheme, err);
    const bool league = o.all_teams || o.teams.size() > 1 || !o.workbook_dir.empty();
    Said quiet_or_not(out, o.quiet);
    return league ? write_league(o, settings.colours, settings.folders, quiet_or_not.stream(), err)
                  : write_one(o, settings.colours, settings.folders, quiet_or_not.stream(), err);
  };
  return run_command<Options>(args, out, err, write_usage(), parse, write,
                              [](const Options& o) { return o.workbook.empty() ? o.workbook_dir : o.workbook; });
}

}  // namespace cli
