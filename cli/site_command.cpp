#include "cli/site_command.h"

#include <algorithm>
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
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a[0] != '-') {
      if (!o.season.empty()) throw UsageError{"only one SEASON_DIR may be given"};
      o.season = a;
      continue;
    }
    if (a == "-q" || a == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (a != "--team" && a != "--out" && a != "--scheme") throw UsageError{"unknown option " + a};
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError{a + " needs a value"};
    const std::string& v = args[++i];
    if (a == "--team") {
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
  const auto folders = sheet::settings_folders(std::filesystem::current_path());
  if (const std::string why = sheet::settings_refusal(folders); !why.empty()) throw Failure{why};
  const sheet::SiteRequest request{.season_dir = platform::path_of(o.season),
                                   .teams = o.teams,
                                   .site_dir = platform::path_of(o.out),
                                   .colours = scheme_in_force(o.scheme, folders.schemes, err),
                                   .remember_in = folders.state};
  std::ostream silent(nullptr);  // takes what -q leaves unsaid
  std::ostream& said = o.quiet ? silent : out;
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
  if (std::find(args.begin(), args.end(), "--help") != args.end() || std::find(args.begin(), args.end(), "-h") != args.end()) {
    out << "usage:\n" << site_usage();
    return 0;
  }
  Options o;
  try {
    o = parse(args);
  } catch (const UsageError& e) {
    err << "gamelog: " << text::escape_controls(e.message) << "\nusage:\n" << site_usage();
    return 2;
  }
  try {
    return write_site(o, out, err);
  } catch (const Failure& f) {
    err << "gamelog: " << text::escape_controls(f.message) << "\n";
  } catch (const std::bad_alloc&) {
    err << "gamelog: out of memory; " << text::escape_controls(o.out) << " is as it was\n";
  } catch (const std::exception& e) {
    err << "gamelog: " << text::escape_controls(e.what()) << "\n";
  }
  return 1;
}

}  // namespace cli
