#pragma once
// What the commands that run players share: their usage and run failures,
// the scheme in force, and what a run says as it goes.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "colours/colour_settings.h"
#include "platform/file.h"
#include "text/utf8.h"
#include "sheet/process.h"
#include "sheet/settings_folders.h"

namespace cli {

// A command line that cannot be run as given: exit code 2, with the usage.
struct UsageError {
  std::string message;
};

// A run that cannot start (no such scheme, a settings folder refused): exit code 1.
struct Failure {
  std::string message;
};

// The words of a run's command line: the one that is no option (SEASON_DIR),
// and the options in their order, each with its value ("" for a flag).
struct CommandWords {
  std::string season;
  std::vector<std::pair<std::string, std::string>> options;
};

// Reads the words as write and site take them: an argument that begins with
// "-" is an option (a path that does is written "./-x"); an option of
// with_value takes the next argument, which is never an option ("--workbook
// --charts" lacks the workbook). Throws UsageError for a second SEASON_DIR,
// an option neither a flag nor one with a value, and a value missing.
CommandWords command_words(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                           const std::vector<std::string>& with_value);

// A team or player number of option; throws UsageError.
int number_arg(const std::string& option, const std::string& v);

// The scheme in force: the file's last scheme, or the first one named NAME.
// A run makes no scheme file: without one, the default scheme is in force.
colours::ColourSettings scheme_in_force(const std::optional<std::string>& name, const std::filesystem::path& folder,
                                        std::ostream& err);

// What a run of players starts from: the settings folders (throws Failure
// where they may not be used) and the scheme in force.
struct RunSettings {
  sheet::SettingsFolders folders;
  colours::ColourSettings colours;
};
RunSettings run_settings(const std::optional<std::string>& scheme, std::ostream& err);

// Standard output, or nowhere when -q leaves all but warnings and errors unsaid.
class Said {
 public:
  Said(std::ostream& out, bool quiet) : stream_(quiet ? silent_ : out) {}
  std::ostream& stream() { return stream_; }

 private:
  std::ostream silent_{nullptr};
  std::ostream& stream_;
};

// A command that runs players, as write and site do: with --help or -h its
// usage on out; a command line it cannot take said with the usage (exit 2);
// a failure that ends the run said in one line (exit 1), running out of
// memory naming what kept(options) says is as it was. Otherwise run's code.
template <class Options>
int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& usage,
                Options (*parse)(const std::vector<std::string>&), const std::function<int(const Options&)>& run,
                const std::function<std::string(const Options&)>& kept) {
  if (std::find(args.begin(), args.end(), "--help") != args.end() || std::find(args.begin(), args.end(), "-h") != args.end()) {
    out << "usage:\n" << usage;
    return 0;
  }
  Options o;
  try {
    o = parse(args);
  } catch (const UsageError& e) {
    err << "gamelog: " << text::escape_controls(e.message) << "\nusage:\n" << usage;
    return 2;
  }
  try {
    return run(o);
  } catch (const Failure& f) {
    err << "gamelog: " << text::escape_controls(f.message) << "\n";
  } catch (const std::bad_alloc&) {
    err << "gamelog: out of memory; " << text::escape_controls(kept(o)) << " is as it was\n";
  } catch (const std::exception& e) {
    err << "gamelog: " << text::escape_controls(e.what()) << "\n";
  }
  return 1;
}

// What the run says as it goes; on a terminal, a progress line on stderr
// (teams and players done of all, elapsed time) that the other lines clear.
class Printer : public sheet::ProcessListener {
 public:
  // progress: a progress line on a terminal.
  Printer(std::ostream& out, std::ostream& err, bool progress)
      : out_(out), err_(err), terminal_(progress && platform::stderr_is_terminal()) {}
  ~Printer() override { clear_progress(); }

  void team_started(int index, int total, const std::string&) override {
    team_ = index;
    teams_ = total;
  }
  void player_started(int index, int total, const std::string& player) override {
    using namespace std::chrono;
    if (!terminal_ || &err_ != &std::cerr) return;
    const double elapsed = duration<double>(steady_clock::now() - start_).count();
    if (elapsed < 0.5) return;
    constexpr int kWidth = 24;
    const int filled = total ? index * kWidth / total : 0;
    std::string line = "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kWidth - filled), '.') + "] ";
    if (teams_) line += "team " + std::to_string(team_) + "/" + std::to_string(teams_) + ", ";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", elapsed);
    line += "player " + std::to_string(index) + "/" + std::to_string(total) + ", " + seconds + "  " + text::escape_controls(player);
    // One column short of the terminal's width, as it is now: a line that
    // wrapped would leave its first part behind at the next redraw.
    err_ << "\r\033[K" << text::first_characters(line, platform::terminal_columns() - 1) << std::flush;
    shown_ = true;
  }
  void sheet_written(const std::string& sheet) override {
    clear_progress();
    out_ << "Wrote sheet " << text::escape_controls(sheet) << "\n";
  }
  void player_failed(const std::string& player, const std::string& reason) override {
    clear_progress();
    err_ << "gamelog: " << text::escape_controls(player + ": " + reason) << "\n";
  }
  void waiting(const std::string& message) override {
    clear_progress();
    err_ << "gamelog: " << text::escape_controls(message) << "\n";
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
  int team_ = 0, teams_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// What the run left out or met on the side, as warnings on err.
void report(const sheet::ProcessSummary& summary, std::ostream& err);

}  // namespace cli
