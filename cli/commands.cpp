/*
 * Dispatches the gamelog command line. Help and version are answered at once, teams and roster
 * load the season's tables here, and write and site get their remaining words. A Failure or other
 * exception thrown in a command becomes one escaped line on err with exit code 1. Usage errors
 * print the full usage with code 2, and any other word falls through to the unknown-command error.
 */
#include "cli/commands.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "text/number_text.h"
#include "text/utf8.h"
#include "cli/run_output.h"
#include "cli/site_command.h"
#include "cli/write_command.h"
#include "platform/path_text.h"
#include "season/record_reader.h"
#include "season/season_tables.h"
#include "sheet/season_lists.h"

namespace cli {
namespace {

const std::string kTeamsUsage = "usage: gamelog teams  SEASON_DIR        list the season's teams\n";
const std::string kRosterUsage = "       gamelog roster SEASON_DIR TEAM   list the players of team number TEAM\n";
const std::string& usage() {
  // Built once, on the first call, from the two usage lines here and those of write and site.
  static const std::string text = kTeamsUsage + kRosterUsage + write_usage() + site_usage() + "       gamelog --help | --version\n";
  return text;
}

bool asks_for_help(const std::vector<std::string>& args) {
  // Looks at every word, the command included, so both "teams --help" and "roster DIR -h" count.
  return std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
         args.end();
}

// An argument that begins with "-" is an option; a path that does is written "./-x".
std::optional<std::string> first_option(const std::vector<std::string>& args) {
  // Starts at 1 to pass over the command word; a lone "-" is one character long, so it is not an
  // option.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].size() > 1 && args[i][0] == '-') return args[i];
  }
  return std::nullopt;
}

int usage_error(std::ostream& err, const std::string& message) {
  err << "gamelog: " << text::escape_controls(message) << "\n" << usage();
  return 2;
}

// Loads the folder's tables (throwing when it is not a season folder) and
// reports what the tables could not hold.
season::FolderLoad load(season::SeasonTables& tables, const season::SeasonFolder& folder, std::ostream& err) {
  // Reports each skipped line as a warning and still returns the load, so a season with bad lines
  // still lists what could be read.
  auto load = tables.load_season(folder);
  for (const auto& line : season::skipped_lines(folder, load.report)) err << "gamelog: warning: skipped " << text::escape_controls(line) << "\n";
  return load;
}

int teams(const std::string& dir, std::ostream& out, std::ostream& err) {
  season::SeasonTables tables;
  for (const auto& entry : load(tables, season::SeasonFolder(platform::path_of(dir)), err).teams) out << text::escape_controls(entry.text) << "\n";
  return 0;
}

int roster(const std::string& dir, const std::string& team_arg, std::ostream& out, std::ostream& err) {
  const auto team = text::parse_number<int64_t>(team_arg);
  // The number is checked before the season is read, so a bad TEAM is a usage error, code 2, even
  // when the folder is missing.
  if (!team) return usage_error(err, "TEAM must be a team number, not '" + team_arg + "'");
  season::SeasonTables tables;
  const season::SeasonFolder folder(platform::path_of(dir));
  const auto loaded = load(tables, folder, err);
  // A number that parses but belongs to no listed team, such as 99 when no team has it, fails with
  // code 1.
  const bool known = std::any_of(loaded.teams.begin(), loaded.teams.end(),
                                 [&](const season::TeamListEntry& e) { return e.team_no == *team; });
  if (!known) throw Failure{"no team number " + team_arg + " in " + dir};
  for (const auto& entry : sheet::roster(folder, tables, static_cast<int>(*team))) {
    out << text::escape_controls(entry.text) << "\n";
  }
  return 0;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage_error(err, "a command is needed");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << usage();
    return 0;
  }
  if (command == "--version") {
    out << "gamelog " << GAMELOG_VERSION << "\n";
    return 0;
  }
  try {
    if (command == "teams" || command == "roster") {
      const bool teams_command = command == "teams";
      if (asks_for_help(args)) {
        // substr(6) cuts "usage:" from the teams line and six of the seven leading spaces from the
        // roster line, so either one prints as "usage: gamelog ...".
        out << "usage:" << (teams_command ? kTeamsUsage : kRosterUsage).substr(6);
        return 0;
      }
      // Checked only after help, so a help word never reaches this error.
      if (const auto option = first_option(args)) return usage_error(err, "unknown option " + *option);
      if (teams_command) {
        if (args.size() != 2) return usage_error(err, "teams takes SEASON_DIR");
        return teams(args[1], out, err);
      }
      if (args.size() != 3) return usage_error(err, "roster takes SEASON_DIR and TEAM");
      return roster(args[1], args[2], out, err);
    }
    // write and site get the words after the command and read their own options.
    if (command == "write") return write_command({args.begin() + 1, args.end()}, out, err);
    if (command == "site") return site_command({args.begin() + 1, args.end()}, out, err);
  } catch (const Failure& f) {
    err << "gamelog: " << text::escape_controls(f.message) << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "gamelog: " << text::escape_controls(e.what()) << "\n";
    return 1;
  }
  // Reached only by a command word that no branch above took.
  return usage_error(err, "unknown command '" + command + "'");
}

}  // namespace cli
