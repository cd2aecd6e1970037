// gamelog-sample: writes the made-up sample season folder.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "platform/process.h"
#include "text/number_text.h"
#include "tools/sample_season.h"

namespace {

// Printed to standard output for --help and to standard error after every usage error.
constexpr const char* kUsage =
    "usage: gamelog-sample OUT_DIR [--seed N] [--teams N] [--players-per-team N] [--games N]\n"
    "       gamelog-sample --help | --version\n"
    "Writes a complete, made-up season folder (xqrteam.dat, xqrorg.dat, xqrpark.dat,\n"
    "xqrplyr.dat, xqrgbg.dat) into OUT_DIR. The same options give the same files.\n"
    "  --seed N              random seed (default 2026)\n"
    "  --teams N             teams in two leagues, 2..61 (default 30)\n"
    "  --players-per-team N  16..80 (default 40)\n"
    "  --games N             regular-season games per team, 1..200 (default 162)\n";

// Exit status 2 marks a usage error; failures to write give 1.
int usage_error(const std::string& message) {
  std::cerr << "gamelog-sample: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  platform::start_program();
  const std::vector<std::string> args = platform::arguments(argc, argv);
  tools::SampleOptions options;
  std::string out_dir;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      // Exits 0 only when platform::output_written returns true, otherwise 1.
      return platform::output_written("gamelog-sample") ? 0 : 1;
    }
    if (arg == "--version") {
      std::cout << "gamelog-sample " << GAMELOG_VERSION << "\n";
      return platform::output_written("gamelog-sample") ? 0 : 1;
    }
    // An argument that begins with "-" is an option; a path that does is written "./-x".
    if (arg.size() > 1 && arg[0] == '-') {
      // A single-dash option such as -x is rejected; a lone "-" has size 1 and is taken as a path.
      if (arg.rfind("--", 0) != 0) return usage_error("unknown option " + arg);
      // The value is the next argument unless it starts with "--", so a value such as -5 reaches
      // parse_number and the later range checks.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return usage_error(arg + " needs a value");
      const auto value = text::parse_number<int64_t>(args[++i]);
      if (!value) return usage_error(arg + " needs a whole number, not '" + args[i] + "'");
      // A repeated option overrides the earlier value; ranges are checked only after the loop, by
      // options.problem().
      if (arg == "--seed") options.seed = static_cast<uint64_t>(*value);
      else if (arg == "--teams") options.teams = static_cast<int>(*value);
      else if (arg == "--players-per-team") options.players_per_team = static_cast<int>(*value);
      else if (arg == "--games") options.games = static_cast<int>(*value);
      else return usage_error("unknown option " + arg);
    } else if (out_dir.empty()) {
      out_dir = arg;
    } else {
      return usage_error("only one OUT_DIR may be given");
    }
  }
  // --help and --version anywhere on the line win over this check, unless an earlier argument has
  // already failed.
  if (out_dir.empty()) return usage_error("OUT_DIR is missing");
  if (auto problem = options.problem(); !problem.empty()) return usage_error(problem);
  try {
    const auto s = tools::write_sample_season(platform::path_of(out_dir), options);
    std::cout << "Wrote a sample season to " << out_dir << ": " << s.teams << " teams, " << s.players
              << " players, " << s.games << " games, " << s.game_records << " game records\n";
  } catch (const std::exception& e) {
    std::cerr << "gamelog-sample: " << e.what() << "\n";
    return 1;
  }
  return platform::output_written("gamelog-sample") ? 0 : 1;
}
