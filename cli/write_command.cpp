#include "cli/write_command.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <filesystem>
#include <optional>

#include "season/number_text.h"
#include "colours/scheme_file.h"
#include "xlsx/package.h"
#include "sheet/process.h"

namespace cli {

const char* const kWriteUsage =
    "       gamelog write SEASON_DIR --team N [--player P] --workbook BOOK.xlsx [--scheme NAME]\n"
    "                   the sheets of team N's players, or of the one player whose roster entry\n"
    "                   ends in #P, into BOOK.xlsx (created when it does not exist); colours\n"
    "                   from STAT_COLORS.TXT in the working folder\n";

namespace {

struct Options {
  std::string season;
  int team = 0;
  std::optional<int> player;
  std::string workbook;
  std::optional<std::string> scheme;
};

struct UsageError {
  std::string message;
};

Options parse(const std::vector<std::string>& args) {
  Options o;
  bool have_team = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      if (!o.season.empty()) throw UsageError{"only one SEASON_DIR may be given"};
      o.season = a;
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
    const std::string& v = args[++i];
    if (a == "--team" || a == "--player") {
      const auto n = season::parse_number<int64_t>(v);
      if (!n || *n < 0 || *n > 36000) throw UsageError{a + " needs a number, not '" + v + "'"};
      if (a == "--team") {
        o.team = static_cast<int>(*n);
        have_team = true;
      } else {
        o.player = static_cast<int>(*n);
      }
    } else if (a == "--workbook") {
      o.workbook = v;
    } else if (a == "--scheme") {
      o.scheme = v;
    } else {
      throw UsageError{"unknown option " + a};
    }
  }
  if (o.season.empty()) throw UsageError{"write needs SEASON_DIR"};
  if (!have_team) throw UsageError{"write needs --team N"};
  if (o.workbook.empty()) throw UsageError{"write needs --workbook BOOK.xlsx"};
  return o;
}

struct Failure {
  std::string message;
};

// The scheme in force: the file's last scheme, or the first one named NAME.
colours::ColourSettings scheme_in_force(const std::optional<std::string>& name, std::ostream& err) {
  const auto file = colours::load_scheme_file(std::filesystem::current_path());
  for (const auto& p : file.problems) {
    err << "gamelog: warning: " << colours::kSchemeFileName << " line " << p.line << " skipped: " << p.problem << "\n";
  }
  if (name) {
    for (const auto& s : file.schemes) {
      if (s.name == *name) return s;
    }
    throw Failure{"no colour scheme named '" + *name + "' in " + colours::kSchemeFileName};
  }
  if (file.schemes.empty()) {
    err << "gamelog: warning: " << colours::kSchemeFileName << " holds no readable scheme; using the default\n";
    return {};
  }
  return file.schemes.back();
}

class Printer : public sheet::ProcessListener {
 public:
  Printer(std::ostream& out, std::ostream& err) : out_(out), err_(err), terminal_(::isatty(STDERR_FILENO) == 1) {}
  ~Printer() override { clear_progress(); }

  void player_started(int index, int total, const std::string& player) override {
    using namespace std::chrono;
    if (!terminal_ || &err_ != &std::cerr || steady_clock::now() - start_ < seconds(1)) return;
    err_ << "\r\033[K[" << index << "/" << total << "] " << player << std::flush;
    shown_ = true;
  }
  void sheet_written(const std::string& sheet) override {
    clear_progress();
    out_ << "Wrote sheet " << sheet << "\n";
  }
  void player_failed(const std::string& player, const std::string& reason) override {
    clear_progress();
    err_ << "gamelog: " << player << ": " << reason << "\n";
  }

 private:
  void clear_progress() {
    if (shown_) err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }
  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

int write_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  try {
    o = parse(args);
  } catch (const UsageError& e) {
    err << "gamelog: " << e.message << "\nusage:\n" << kWriteUsage;
    return 2;
  }
  try {
    const auto here = std::filesystem::current_path();
    if (season::SeasonFolder(here).is_season_folder()) {
      throw Failure{"the working folder " + here.string() +
                    " is a season folder, which gamelog never writes; run it from another folder (it keeps " +
                    colours::kSchemeFileName + " and LastDir.txt in the working folder)"};
    }
    sheet::ProcessRequest request{o.season, o.team, o.player, o.workbook, scheme_in_force(o.scheme, err), here};
    season::SeasonTables tables;
    sheet::ProcessSummary summary;
    {
      Printer printer(out, err);
      summary = sheet::run_process(request, tables, printer);
    }
    for (const auto& s : summary.skipped) err << "gamelog: warning: skipped " << s << "\n";
    for (const auto& w : summary.warnings) err << "gamelog: warning: " << w << "\n";
    if (o.player && summary.without_stats) {
      out << "This player has no stats\n";
      return 0;
    }
    if (!o.player) {
      out << summary.players << " players: " << summary.players - summary.without_stats - summary.failed
          << " written, " << summary.without_stats << " without games, " << summary.failed << " not written\n";
    }
    if (summary.saved) {
      out << "Wrote " << summary.sheets << (summary.sheets == 1 ? " sheet" : " sheets") << " to " << o.workbook << "\n";
    } else {
      out << "No sheets written; " << o.workbook << " is unchanged\n";
    }
    if (summary.failed) {
      err << "gamelog: " << summary.failed << " player(s) could not be written\n";
      return o.player ? 1 : kPlayersLeftOut;
    }
    return 0;
  } catch (const UsageError& e) {
    err << "gamelog: " << e.message << "\n";
    return 2;
  } catch (const Failure& f) {
    err << "gamelog: " << f.message << "\n";
  } catch (const std::bad_alloc&) {
    err << "gamelog: out of memory; " << o.workbook << " is as it was\n";
  } catch (const std::exception& e) {
    err << "gamelog: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace cli
