#pragma once
// The gamelog command line: each command is a thin front over the core.
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Runs the command line args (without the program name); returns the exit
// code: 0 success, 1 a failure reported on err, 2 a usage error.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
