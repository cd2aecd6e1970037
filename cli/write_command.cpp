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
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An argument that begins with "-" is an option; a path that does is written "./-x".
    if (a.size() < 2 || a[0] != '-') {
      if (!o.season.empty()) throw UsageError{"only one SEASON_DIR may be given"};
      o.season = a;
      continue;
    }
    if (a == "--all-teams" || a == "--charts" || a == "-q" || a == "--quiet") {
      (a == "--charts" ? o.charts : a == "--all-teams" ? o.all_teams : o.quiet) = true;
      continue;
    }
    if (a != "--team" && a != "--player" && a != "--workbook" && a != "--workbook-dir" && a != "--scheme") {
      throw UsageError{"unknown option " + a};
    }
    // A value is never an option: "--workbook --charts" lacks the workbook.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError{a + " needs a value"};
    const std::string& v = args[++i];
    if (a == "--team") {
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
  if (std::find(args.begin(), args.end(), "--help") != args.end() || std::find(args.begin(), args.end(), "-h") != args.end()) {
    out << "usage:\n" << write_usage();
    return 0;
  }
  Options o;
  try {
    o = parse(args);
  } catch (const UsageError& e) {
    err << "gamelog: " << text::escape_controls(e.message) << "\nusage:\n" << write_usage();
    return 2;
  }
  try {
    const auto folders = sheet::settings_folders(std::filesystem::current_path());
    if (const std::string why = sheet::settings_refusal(folders); !why.empty()) throw Failure{why};
    const auto colours = scheme_in_force(o.scheme, folders.schemes, err);
    const bool league = o.all_teams || o.teams.size() > 1 || !o.workbook_dir.empty();
    std::ostream silent(nullptr);  // takes what -q leaves unsaid
    std::ostream& said = o.quiet ? silent : out;
    return league ? write_league(o, colours, folders, said, err) : write_one(o, colours, folders, said, err);
  } catch (const Failure& f) {
    err << "gamelog: " << text::escape_controls(f.message) << "\n";
  } catch (const std::bad_alloc&) {
    err << "gamelog: out of memory; " << text::escape_controls(o.workbook.empty() ? o.workbook_dir : o.workbook) << " is as it was\n";
  } catch (const std::exception& e) {
    err << "gamelog: " << text::escape_controls(e.what()) << "\n";
  }
  return 1;
}

}  // namespace cli
