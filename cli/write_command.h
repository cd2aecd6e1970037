#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// gamelog write SEASON_DIR --team N [--player P] --workbook BOOK.xlsx [--scheme NAME]
// args start after "write". Returns the exit code.
int write_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kWriteUsage;

}  // namespace cli
