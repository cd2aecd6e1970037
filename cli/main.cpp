#include <iostream>

#include "cli/commands.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  // A run stopped by a signal takes its unfinished temporary workbook and its lock with it.
  platform::start_program();
  return cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
