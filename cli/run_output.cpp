/*
 * Holds what write and site share: splitting their words into a season folder and options,
 * checking numbers, choosing the colour scheme and settings folders, and turning a run's summary
 * into warnings. Command-line problems throw UsageError and problems that stop a run throw
 * Failure.
 */
#include "cli/run_output.h"

#include <algorithm>

#include "colours/scheme_file.h"
#include "season/player_file.h"
#include "sheet/session.h"
#include "text/number_text.h"
#include "text/utf8.h"
#include "sheet/workbook_run.h"

namespace cli {

CommandWords command_words(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                           const std::vector<std::string>& with_value) {
  auto among = [](const std::vector<std::string>& names, const std::string& a) {
    return std::find(names.begin(), names.end(), a) != names.end();
  };
  CommandWords words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A word that is one character long, "-" included, or that does not start with "-" is the
    // season folder; a second such word throws.
    if (a.size() < 2 || a[0] != '-') {
      if (!words.season.empty()) throw UsageError{"only one SEASON_DIR may be given"};
      words.season = a;
    } else if (among(flags, a)) {
      words.options.emplace_back(a, "");
    } else if (!among(with_value, a)) {
      throw UsageError{"unknown option " + a};
    } else if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      throw UsageError{a + " needs a value"};
    } else {
      words.options.emplace_back(a, args[++i]);
    }
  }
  return words;
}

int number_arg(const std::string& option, const std::string& v) {
  const auto n = text::parse_number<int64_t>(v);
  constexpr int kLast = season::PlayerTable::kLast;  // no team or player number beyond the player table
  // Accepts 0 through PlayerTable::kLast; text that is not a whole number, negatives and larger
  // numbers all throw UsageError.
  if (!n || *n < 0 || *n > kLast) {
    throw UsageError{option + " needs a number from 0 to " + std::to_string(kLast) + ", not '" + v + "'"};
  }
  return static_cast<int>(*n);
}

colours::ColourSettings scheme_in_force(const std::optional<std::string>& name, const std::filesystem::path& folder,
                                        std::ostream& err) {
  const auto file = colours::load_scheme_file(folder, false);
  for (const auto& p : file.problems) {
    err << "gamelog: warning: " << colours::kSchemeFileName << " line " << p.line << " skipped: " << text::escape_controls(p.problem) << "\n";
  }
  if (name) {
    for (const auto& s : file.schemes) {
      // Problem lines have already been warned about, whether or not a name was asked for.
      if (s.name == *name) return s;
    }
    throw Failure{"no colour scheme named '" + *name + "' in " + colours::kSchemeFileName};
  }
  // With no name and no readable scheme, the default settings are used with a warning instead of
  // failing.
  if (file.schemes.empty()) {
    err << "gamelog: warning: " << colours::kSchemeFileName << " holds no readable scheme; using the default\n";
    return {};
  }
  return file.schemes.back();
}

RunSettings run_settings(const std::optional<std::string>& scheme, std::ostream& err) {
  const auto folders = sheet::settings_folders(std::filesystem::current_path());
  // A non-empty refusal stops the run before any scheme file is read.
  if (const std::string why = sheet::settings_refusal(folders); !why.empty()) throw Failure{why};
  return {folders, scheme_in_force(scheme, folders.schemes, err)};
}

void report(const sheet::ProcessSummary& summary, std::ostream& err) {
  for (const auto& note : sheet::summary_notes(summary)) err << "gamelog: warning: " << text::escape_controls(note) << "\n";
}

}  // namespace cli
