#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// The exit code of a team run that saved its workbook but left out players
// whose sheets their counts could not make (beside 0, 1 for failures and 2
// for usage errors).
constexpr int kPlayersLeftOut = 3;

// gamelog write SEASON_DIR --team N [--player P] --workbook BOOK.xlsx [--scheme NAME]
// args start after "write". Returns the exit code.
int write_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage lines of gamelog write, with paths in this system's form.
const std::string& write_usage();

}  // namespace cli
