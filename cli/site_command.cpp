#include "cli/site_command.h"

#include <optional>

#include "cli/run_output.h"
#include "cli/write_command.h"
#include "platform/path_text.h"
#include "sheet/settings_folders.h"
#include "sheet/site.h"
#include "text/utf8.h"

namespace cli {

const std::string& site_usage() {
  static const std::string usage =
      "       gamelog site SEASON_DIR --out DIR [--team N ...] [--scheme NAME] [-q]\n"
      "                   the season's game logs as a web site in DIR: " + platform::utf8_of(platform::path_of("DIR/index.html")) + " lists\n"
      "                   the teams, each team's page its players, each player's page his logs,\n"
      "                   splits and chart, with a CSV file of each log; every team, or those\n"
      "                   given. DIR is made, or replaced when it holds an earlier site\n";
  return usage;
}

namespace {

struct Options {
  std::string season;
  std::string out;
  std::vector<int> teams;
  std::optional<std::string> scheme;
  bool quiet = false;
};

Options parse(const std::vector<std::string>& args) {
  const CommandWords words = command_words(args, {"-q", "--quiet"}, {"--team", "--out", "--scheme"});
  Options o;
  o.season = words.season;
  for (const auto& [a, v] : words.options) {
    if (a == "-q" || a == "--quiet") {
      o.quiet = true;
    } else if (a == "--team") {
      o.teams.push_back(number_arg(a, v));
    } else if (a == "--out") {
      if (!o.out.empty()) throw UsageError{"--out may be given once"};
      o.out = v;
    } else {
      o.scheme = v;
    }
  }
  if (o.season.empty()) throw UsageError{"site needs SEASON_DIR"};
  if (o.out.empty()) throw UsageError{"site needs --out DIR"};
  return o;
}

int write_site(const Options& o, std::ostream& out, std::ostream& err) {
  const RunSettings settings = run_settings(o.scheme, err);
  const sheet::SiteRequest request{.season_dir = platform::path_of(o.season),
                                   .teams = o.teams,
                                   .site_dir = platform::path_of(o.out),
                                   .colours = settings.colours,
                                   .remember_in = settings.folders.state};
  Said quiet_or_not(out, o.quiet);
  std::ostream& said = quiet_or_not.stream();
  season::SeasonTables tables;
  sheet::SiteSummary done;
  {
    Printer printer(said, err, !o.quiet);
    done = sheet::run_site(request, tables, printer);
  }
  report(done.process, err);
  said << text::escape_controls(sheet::site_written_text(done, request.site_dir)) << "\n";
  if (!done.process.failed) return 0;
  err << "gamelog: " << done.process.failed << " player(s) could not be written\n";
  return kPlayersLeftOut;
}

}  // namespace

int site_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return run_command<Options>(
      args, out, err, site_usage(), parse, [&](const Options& o) { return write_site(o, out, err); },
      [](const Options& o) { return o.out; });
}

}  // namespace cli
