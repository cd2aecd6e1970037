#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// gamelog site SEASON_DIR --out DIR [--team N ...] [--scheme NAME] [-q]
// args start after "site". Returns the exit code.
int site_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage lines of gamelog site.
const std::string& site_usage();

}  // namespace cli
